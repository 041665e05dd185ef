#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class RenderTexture;
}

// Keeps the pictures the player marks as favourites in the storage folder, each as a PNG with
// a thumbnail a quarter of its size:
//   <storage>/<dir>/fav/<millis>.png and <storage>/<dir>/fav/thumbnail/<millis>.png
// where <millis> is the wall-clock time of the save. The files are the only record. <dir> must be
// one plain name (no separators, not "." or ".."), so that nothing is written or listed outside
// the storage folder; any other name is refused with a log line.
class FavoriteManager {
public:
    static FavoriteManager* getInstance();

    // Saves the picture and its thumbnail; the callback (may be empty) hears whether both were
    // written. The texture's sprite is left anchored and placed at (0, 0).
    void saveToFavorite(eng::RenderTexture* renderTexture, const std::function<void(bool)>& callback,
                        const std::string& dir);
    // Appends the saved pictures of `dir` to `pictures` and their thumbnails to `thumbnails`.
    void obtainFavoritePaths(std::vector<std::string>& pictures, std::vector<std::string>& thumbnails,
                             const std::string& dir);
    // Appends the full paths of the ".png" and ".jpg" files directly inside `folder`.
    void getFilesPathByDir(const std::string& folder, std::vector<std::string>& paths);
    // Removes a file, or a folder with all its content, when it lies inside the storage folder
    // (after "..", "." and links are resolved); anything else is refused with a log line.
    void deleteFile(const std::string& path);

private:
    FavoriteManager() = default;

    std::string favoriteFolder(const std::string& dir) const;
    std::string thumbnailFolder(const std::string& dir) const;
    bool savePictureAndThumbnail(eng::RenderTexture* renderTexture, const std::string& dir) const;
    bool saveThumbnail(eng::RenderTexture* renderTexture, const std::string& path) const;

    float thumbnailScale = 0.25f;
};
