/*
 * Exercises the store that keeps pictures and their thumbnails in an album folder, using real
 * files in a temporary storage folder. A picture is drawn into a render texture and saved, then
 * the paths are listed and the files are loaded back or deleted. The stage's clock is set by hand
 * because the file name comes from the time of the save. A second fixture adds a folder beside the
 * storage folder to show that neither album names nor delete paths can lead out of it.
 */
#include "Classes/util/FavoriteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/support/kit/TempStorage.h"

namespace {

namespace fs = std::filesystem;

class FavoriteManagerTest : public ::testing::Test {
protected:
    // Seconds and microseconds: 1700000000 s and 123456 us make 1700000000123 ms, the file name
    // expected below.
    FavoriteManagerTest() { stage.setClock(1700000000, 123456); }

    // A render texture of the given size: `top` over its upper half, `bottom` under it.
    static eng::RenderTexture* picture(int width, int height, const eng::Color4B& top,
                                       const eng::Color4B& bottom) {
        eng::RenderTexture* texture = eng::RenderTexture::create(width, height);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        eng::LayerColor* lower = eng::LayerColor::create(bottom, w, h / 2);
        eng::LayerColor* upper = eng::LayerColor::create(top, w, h / 2);
        // Node coordinates grow upwards, so an offset of half the height puts this layer in the
        // upper half.
        upper->setPosition(0, h / 2);
        eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
        // The layers are visited between begin and end so that their drawing goes to the texture
        // and not to the window.
        texture->begin(renderer);
        lower->visit(renderer, eng::AffineTransform::identity());
        upper->visit(renderer, eng::AffineTransform::identity());
        texture->end(renderer);
        return texture;  // the save renders what is queued
    }
    static eng::RefPtr<eng::Image> load(const std::string& path) {
        // The new image already holds one reference. Adopting it takes that one over, so the image
        // is freed with the pointer that is returned.
        auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        image->initWithImageFile(path);
        return image;
    }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
    // Folders are listed in no fixed order, so lists of several paths are sorted before they are
    // compared. The argument is a copy, and the caller's list keeps its order.
    static std::vector<std::string> sorted(std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Members are built in this order and destroyed in reverse, so the storage folder is set up
    // after the stage and goes before it.
    eng::Stage stage;
    kittest::TempStorage storage;
    FavoriteManager& favorites = *FavoriteManager::getInstance();
};

TEST_F(FavoriteManagerTest, SavesThePictureAndAQuarterSizeThumbnailNamedByTheMillisecond) {
    const eng::Color4B green(0, 255, 0, 255), red(255, 0, 0, 255);
    std::vector<bool> outcomes;
    favorites.saveToFavorite(
        picture(100, 50, green, red), [&](bool ok) { outcomes.push_back(ok); }, "album");
    // The callback has already run when saveToFavorite returns, and it ran exactly once.
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    const std::string picturePath = storage.file("album/fav/1700000000123.png");
    const std::string thumbnailPath = storage.file("album/fav/thumbnail/1700000000123.png");
    const eng::RefPtr<eng::Image> saved = load(picturePath);
    const eng::RefPtr<eng::Image> thumbnail = load(thumbnailPath);
    ASSERT_EQ(saved->getWidth(), 100);
    ASSERT_EQ(saved->getHeight(), 50);
    // A quarter of each side with the fraction dropped: 100 / 4 = 25, and 50 / 4 = 12.5 becomes
    // 12.
    ASSERT_EQ(thumbnail->getWidth(), 25);
    ASSERT_EQ(thumbnail->getHeight(), 12);
    // Both files are written without an alpha channel, though the colours drawn have one.
    EXPECT_FALSE(saved->hasAlpha());
    EXPECT_FALSE(thumbnail->hasAlpha());
    for (const eng::Image* image : {saved.get(), thumbnail.get()}) {
        EXPECT_EQ(image->getPixel(0, 0), green);  // upright: the top half on top
        // The last pixel of the last row belongs to the lower half. With the first pixel above it
        // shows that the picture is not upside down.
        EXPECT_EQ(image->getPixel(image->getWidth() - 1, image->getHeight() - 1), red);
    }

    std::vector<std::string> pictures, thumbnails;
    favorites.obtainFavoritePaths(pictures, thumbnails, "album");
    EXPECT_EQ(pictures, std::vector<std::string>{picturePath});
    EXPECT_EQ(thumbnails, std::vector<std::string>{thumbnailPath});
}

TEST_F(FavoriteManagerTest, TwoSavesInOneMillisecondShareTheNameAndTheSecondWins) {
    const eng::Color4B blue(0, 0, 255, 255), white(255, 255, 255, 255);
    favorites.saveToFavorite(picture(40, 40, white, white), nullptr, "album");
    // 123456 + 500 = 123956 us is still millisecond 123, so the second save gets the same name as
    // the first.
    stage.clock().advanceMicroseconds(500);
    favorites.saveToFavorite(picture(40, 40, blue, blue), nullptr, "album");

    std::vector<std::string> pictures, thumbnails;
    favorites.obtainFavoritePaths(pictures, thumbnails, "album");
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(thumbnails.size(), 1u);
    // The middle of the 40 x 40 picture, and below it the middle of its 10 x 10 thumbnail: both
    // files must have been replaced, not just one.
    EXPECT_EQ(load(pictures[0])->getPixel(20, 20), blue);
    EXPECT_EQ(load(thumbnails[0])->getPixel(5, 5), blue);
}

// Three causes, each reported with false: a folder that cannot be made, a missing texture, and a
// size whose quarter is nothing, as 3 / 4 drops to 0. The 8 x 8 picture of the first call would
// give a 2 x 2 thumbnail, so only the folder can fail there.
TEST_F(FavoriteManagerTest, AFailedSaveIsReportedThroughTheCallback) {
    eng::LogCapture log;
    touch(storage.file("blocked"));  // a file where the folder should go
    std::vector<bool> outcomes;
    favorites.saveToFavorite(
        picture(8, 8, {}, {}), [&](bool ok) { outcomes.push_back(ok); }, "blocked");
    favorites.saveToFavorite(
        nullptr, [&](bool ok) { outcomes.push_back(ok); }, "album");
    // A picture too small for a thumbnail of at least one pixel.
    favorites.saveToFavorite(
        picture(3, 3, {}, {}), [&](bool ok) { outcomes.push_back(ok); }, "album");
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
}

// The ending must match exactly and in lower case, so c.jpeg, d.PNG and a file called just png are
// left out. A folder is skipped even when its name ends in .png, and subfolders are not entered.
// The entry that was there before shows that the list is added to and not cleared.
TEST_F(FavoriteManagerTest, ListingTakesOnlyPngAndJpgFilesAndAppends) {
    const std::string folder = storage.file("listing");
    fs::create_directories(folder + "/thumbnail");
    fs::create_directories(folder + "/folder.png");
    for (const char* name : {"a.png", "b.jpg", "c.jpeg", "d.PNG", "e.txt", "png"}) touch(folder + "/" + name);
    touch(folder + "/thumbnail/f.png");

    std::vector<std::string> paths{"kept"};
    favorites.getFilesPathByDir(folder, paths);
    EXPECT_EQ(sorted(paths), (std::vector<std::string>{folder + "/a.png", folder + "/b.jpg", "kept"}));
}

// An album that has not been used yet is a normal case, so it is neither an error nor worth a log
// line.
TEST_F(FavoriteManagerTest, AFolderThatDoesNotExistYieldsNothingAndLogsNothing) {
    eng::LogCapture log;
    std::vector<std::string> paths;
    favorites.getFilesPathByDir(storage.file("nowhere"), paths);
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FavoriteManagerTest, DeletingRemovesFilesAndFoldersWithTheirContent) {
    favorites.saveToFavorite(picture(8, 8, {}, {}), nullptr, "album");
    std::vector<std::string> pictures, thumbnails;
    favorites.obtainFavoritePaths(pictures, thumbnails, "album");
    ASSERT_EQ(pictures.size(), 1u);
    favorites.deleteFile(pictures[0]);
    EXPECT_FALSE(fs::exists(pictures[0]));
    // The picture and its thumbnail are separate files: deleting one path leaves the other, and a
    // caller that wants both gone must delete both.
    EXPECT_TRUE(fs::exists(thumbnails[0]));
    // A folder goes with all it holds, here the fav and thumbnail folders and the remaining
    // thumbnail.
    favorites.deleteFile(storage.file("album"));
    EXPECT_FALSE(fs::exists(storage.file("album")));
}

// A folder next to the storage folder, where nothing of the store may reach.
class FavoriteManagerOutsideTest : public FavoriteManagerTest {
protected:
    FavoriteManagerOutsideTest() {
        const fs::path inside(storage.path());
        // The name is the storage folder's own name with an ending added, so its path begins with
        // the same text as the storage path. A mere comparison of the beginnings would take it for
        // a path inside.
        outside = (inside.parent_path() / (inside.filename().string() + "-outside")).string();
        fs::create_directories(outside + "/keep");
        touch(outside + "/keep/picture.png");
    }
    ~FavoriteManagerOutsideTest() override {
        // The overload with an error code does not throw for a file system error, which a
        // destructor must not let out.
        std::error_code ignored;
        fs::remove_all(outside, ignored);
    }
    std::string outsideName() const { return fs::path(outside).filename().string(); }

    std::string outside;
};

TEST_F(FavoriteManagerOutsideTest, OnlyAPlainFolderNameIsAccepted) {
    // Ways to name something other than one folder directly in the storage: steps upwards, an
    // absolute path, empty and dot names, and either kind of slash. The last name needs its length
    // of 6, since without it the string would end at the zero character and be the valid name
    // "al".
    const std::vector<std::string> refused = {
        "../" + outsideName(), "album/../../" + outsideName(), outside, "", ".", "..", "album/sub",
        "album\\sub",          std::string("al\0bum", 6)};
    for (const std::string& dir : refused) {
        SCOPED_TRACE(dir);
        eng::LogCapture log;
        std::vector<bool> outcomes;
        favorites.saveToFavorite(
            picture(8, 8, {}, {}), [&](bool ok) { outcomes.push_back(ok); }, dir);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        std::vector<std::string> pictures, thumbnails;
        favorites.obtainFavoritePaths(pictures, thumbnails, dir);
        EXPECT_TRUE(pictures.empty());
        EXPECT_TRUE(thumbnails.empty());
        // One refusal from the save and one from the listing, so both check the name for
        // themselves.
        EXPECT_EQ(log.count("FavoriteManager: refused the folder name"), 2u);
    }
    EXPECT_FALSE(fs::exists(outside + "/fav"));
    // A refused name leaves no trace: not even the album folder in front of a slash has been
    // created.
    EXPECT_TRUE(fs::is_empty(storage.path()));
}

TEST_F(FavoriteManagerOutsideTest, NothingOutsideTheStorageFolderIsDeleted) {
    fs::create_directories(storage.file("album"));
    // The link lies inside the storage but its target does not, so a path through it looks like an
    // inside path until it is resolved.
    fs::create_directory_symlink(outside + "/keep", storage.file("album/link"));
    // Besides paths outside, this refuses the link itself and what lies behind it, the storage
    // folder in several spellings, the empty path and a relative one. For example album/.. leads
    // back to the storage folder and would take every album with it.
    const std::vector<std::string> refused = {outside,
                                              outside + "/keep/picture.png",
                                              storage.path() + "/../" + outsideName(),
                                              storage.file("album/link"),
                                              storage.file("album/link/picture.png"),
                                              storage.path(),
                                              storage.path() + "/",
                                              storage.file("album/.."),
                                              "",
                                              "album"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        favorites.deleteFile(path);
        EXPECT_TRUE(log.contains("FavoriteManager: refused to delete"));
    }
    EXPECT_TRUE(fs::exists(outside + "/keep/picture.png"));
    // exists follows the link, so this holds only while both the link and its target are there.
    EXPECT_TRUE(fs::exists(storage.file("album/link")));

    favorites.deleteFile(storage.file("album"));  // inside: removed with its link, not through it
    EXPECT_FALSE(fs::exists(storage.file("album")));
    EXPECT_TRUE(fs::exists(outside + "/keep/picture.png"));
}

}  // namespace
