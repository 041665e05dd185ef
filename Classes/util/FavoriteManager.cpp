/*
 * Stores a rendered picture and a scaled copy of it below a named folder in the storage folder,
 * lists what is stored and deletes by path. A picture and its thumbnail share one file name in two
 * folders, which is what ties them together. Folder names are checked before a path is built from
 * them, whereas a path to delete is resolved and compared with the storage folder.
 */
#include "Classes/util/FavoriteManager.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "kit/util/FileUtility.h"

namespace fs = std::filesystem;

namespace {

// Named by the time of the save, so two saves in the same millisecond share a file.
std::string fileNameForNow() {
    // 12 seconds and 345678 microseconds give 12345.png.
    const eng::TimeValue now = eng::Clock::current().now();
    const int64_t millis = now.seconds * 1000 + now.microseconds / 1000;
    return std::to_string(millis) + ".png";
}

bool savePictureOf(eng::RenderTexture* renderTexture, const std::string& path) {
    // The new image is adopted, so the pointer takes over the existing reference and releases it
    // on return.
    auto image = eng::RefPtr<eng::Image>::adopt(renderTexture->newImage());
    return image->saveToFile(path, true);
}

// A folder name the store may use: one plain name, so that the folder stays inside the storage
// folder.
bool isPlainName(const std::string& name) {
    // The length 3 is given because the set contains a zero character, at which a plain C string
    // would end.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool refusedFolderName(const std::string& dir) {
    if (isPlainName(dir)) return false;
    eng::log(
        "FavoriteManager: refused the folder name \"%s\": only a plain name inside the storage folder is "
        "allowed",
        dir.c_str());
    return true;
}

// True for a path strictly below the storage folder once "..", "." and links are resolved.
bool isInsideStorage(const std::string& path) {
    const fs::path given(path);
    // A relative path would be resolved against the working directory, so it is turned down at
    // once.
    if (path.empty() || !given.is_absolute()) return false;
    std::error_code error;
    // Both sides are resolved the same way, so a link in the storage path itself does not upset
    // the comparison. The weak form also accepts a path whose last parts do not exist.
    const fs::path storage = fs::weakly_canonical(FileUtility::getStoragePath(), error);
    if (error || storage.empty()) return false;
    const fs::path resolved = fs::weakly_canonical(given, error);
    if (error) return false;
    const fs::path below = resolved.lexically_relative(storage);
    // For storage /a/app, the folder itself gives "." and /a/app2/x gives "../app2/x"; both are
    // refused, though a comparison of prefixes would let the second through.
    return !below.empty() && below != "." && *below.begin() != "..";
}

bool hasPictureExtension(const std::string& name) {
    // The comparison respects case, so "1.PNG" is not listed.
    if (name.size() < 4) return false;
    const std::string tail = name.substr(name.size() - 4);
    return tail == ".png" || tail == ".jpg";
}

}  // namespace

FavoriteManager* FavoriteManager::getInstance() {
    // Made on first use and kept until the program ends.
    static FavoriteManager* instance = new FavoriteManager();
    return instance;
}

std::string FavoriteManager::favoriteFolder(const std::string& dir) const {
    return FileUtility::getStoragePath() + "/" + dir + "/" + "fav";
}

std::string FavoriteManager::thumbnailFolder(const std::string& dir) const {
    return favoriteFolder(dir) + "/" + "thumbnail";
}

void FavoriteManager::saveToFavorite(eng::RenderTexture* renderTexture,
                                     const std::function<void(bool)>& callback, const std::string& dir) {
    // A refused name stops before anything is drawn or written. The callback, when there is one,
    // runs before this method returns, on failure as well as success.
    const bool saved = !refusedFolderName(dir) && savePictureAndThumbnail(renderTexture, dir);
    if (callback) callback(saved);
}

bool FavoriteManager::savePictureAndThumbnail(eng::RenderTexture* renderTexture,
                                              const std::string& dir) const {
    if (!renderTexture) {
        eng::log("FavoriteManager: no render texture to save");
        return false;
    }
    // Drawing still queued for the texture has to run before its pixels are read.
    eng::Director::getInstance().getRenderer().render();
    // Folders are made from the outside in, since each lies within the one before.
    FileUtility::createDirectory(FileUtility::getStoragePath() + "/" + dir);
    FileUtility::createDirectory(favoriteFolder(dir));
    FileUtility::createDirectory(thumbnailFolder(dir));
    const std::string name = fileNameForNow();
    // The thumbnail is tried even when the picture failed, and true needs both. A false result can
    // therefore leave one of the two files behind.
    const bool pictureSaved = savePictureOf(renderTexture, favoriteFolder(dir) + "/" + name);
    const bool thumbnailSaved = saveThumbnail(renderTexture, thumbnailFolder(dir) + "/" + name);
    return pictureSaved && thumbnailSaved;
}

bool FavoriteManager::saveThumbnail(eng::RenderTexture* renderTexture, const std::string& path) const {
    eng::Sprite* sprite = renderTexture->getSprite();
    sprite->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(0, 0);
    const eng::Size size = sprite->getContentSize();
    // Created before the sprite is scaled, so the early return leaves the sprite at its usual
    // size. Fractions of a pixel are dropped.
    eng::RenderTexture* thumbnail = eng::RenderTexture::create(
        static_cast<int>(size.width * thumbnailScale), static_cast<int>(size.height * thumbnailScale));
    if (!thumbnail) return false;
    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    // This sprite belongs to the texture being saved, so its scale is set back to 1 once it has
    // been drawn.
    sprite->setScale(thumbnailScale);
    thumbnail->begin(renderer);
    sprite->visit(renderer, eng::AffineTransform::identity());
    thumbnail->end(renderer);
    sprite->setScale(1);
    // Carries out the queued drawing; without it the thumbnail would be read before it is filled.
    renderer.render();
    return savePictureOf(thumbnail, path);
}

void FavoriteManager::obtainFavoritePaths(std::vector<std::string>& pictures,
                                          std::vector<std::string>& thumbnails, const std::string& dir) {
    // On refusal both lists stay as they came. Otherwise paths are appended, so a caller who
    // reuses a list must clear it first.
    if (refusedFolderName(dir)) return;
    getFilesPathByDir(favoriteFolder(dir), pictures);
    getFilesPathByDir(thumbnailFolder(dir), thumbnails);
}

void FavoriteManager::getFilesPathByDir(const std::string& folder, std::vector<std::string>& paths) {
    std::error_code error;
    // A folder that does not exist yet simply adds nothing.
    if (!fs::is_directory(folder, error)) return;
    fs::directory_iterator entries(folder, error);
    if (error) {
        eng::log("invalid path");
        return;
    }
    // A failed step turns the iterator into the end one, which finishes the loop. Directory order
    // is unspecified, so match pictures to thumbnails by file name, not by index.
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        // Leaves out subfolders, among them the thumbnail folder inside the favourites.
        if (entries->is_regular_file(error) && hasPictureExtension(name))
            paths.push_back(FileUtility::get_file_path(folder, name));
    }
}

// Removes just the path given, so a picture and its thumbnail take one call each.
void FavoriteManager::deleteFile(const std::string& path) {
    if (!isInsideStorage(path)) {
        eng::log("FavoriteManager: refused to delete \"%s\": it is not inside the storage folder",
                 path.c_str());
        return;
    }
    FileUtility::removeDir(path);
}
