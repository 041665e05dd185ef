/*
 * Saves rendered pictures as files, then lists and deletes them, checking the results on disk in a
 * temporary storage folder. A save writes a picture under the album's fav folder and a smaller
 * copy under fav/thumbnail, both with the same name, which comes from the clock. The fixture
 * therefore fixes the clock, making the paths predictable. Success and failure come back through a
 * callback, and the tests collect its calls in a vector to see both the result and the number of
 * calls.
 */
#include "Classes/FavoriteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/kit/TempStorage.h"

namespace {

namespace fs = std::filesystem;

class FavoriteManagerTest : public ::testing::Test {
protected:
    // 1700000000 s and 123456 microseconds give the file name 1700000000123: the seconds followed
    // by whole milliseconds, with the remaining 456 microseconds cut off.
    FavoriteManagerTest() { stage.setClock(1700000000, 123456); }

    // A render texture of the given size: `top` over its upper half, `bottom` under it.
    static eng::RenderTexture* picture(int width, int height, const eng::Color4B& top,
                                       const eng::Color4B& bottom) {
        eng::RenderTexture* texture = eng::RenderTexture::create(width, height);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        eng::LayerColor* lower = eng::LayerColor::create(bottom, w, h / 2);
        eng::LayerColor* upper = eng::LayerColor::create(top, w, h / 2);
        // y grows upwards in the scene, so the layer moved up by half the height is the top one.
        // At a height of 50 both layers are 25 high.
        upper->setPosition(0, h / 2);
        eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
        texture->begin(renderer);
        // The layers belong to no scene, so they are visited by hand, and between begin and end so
        // that their drawing goes to the texture.
        lower->visit(renderer, eng::AffineTransform::identity());
        upper->visit(renderer, eng::AffineTransform::identity());
        texture->end(renderer);
        return texture;  // the save renders what is queued
    }
    static eng::RefPtr<eng::Image> load(const std::string& path) {
        eng::RefPtr<eng::Image> image(new eng::Image());
        // new starts the count at one and the RefPtr adds another; dropping the first leaves the
        // RefPtr as sole owner.
        image->release();
        image->initWithImageFile(path);
        return image;
    }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
    // Directory listings come in no fixed order, so they are sorted before comparison.
    static std::vector<std::string> sorted(std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    eng::Stage stage;
    kittest::TempStorage storage;
    // The manager is a singleton shared by the tests; what keeps them apart is the fixture's own
    // storage folder.
    FavoriteManager& favorites = *FavoriteManager::getInstance();
};

TEST_F(FavoriteManagerTest, SavesThePictureAndAQuarterSizeThumbnailNamedByTheMillisecond) {
    const eng::Color4B green(0, 255, 0, 255), red(255, 0, 0, 255);
    std::vector<bool> outcomes;
    favorites.saveToFavorite(
        picture(100, 50, green, red), [&](bool ok) { outcomes.push_back(ok); }, "album");
    // The callback has run exactly once by the time saveToFavorite returns, as no frame is stepped
    // in between.
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    const std::string picturePath = storage.file("album/fav/1700000000123.png");
    const std::string thumbnailPath = storage.file("album/fav/thumbnail/1700000000123.png");
    const eng::RefPtr<eng::Image> saved = load(picturePath);
    const eng::RefPtr<eng::Image> thumbnail = load(thumbnailPath);
    ASSERT_EQ(saved->getWidth(), 100);
    ASSERT_EQ(saved->getHeight(), 50);
    // A quarter of 100 x 50 is 25 x 12.5, and the half pixel is dropped.
    ASSERT_EQ(thumbnail->getWidth(), 25);
    ASSERT_EQ(thumbnail->getHeight(), 12);
    EXPECT_FALSE(saved->hasAlpha());
    EXPECT_FALSE(thumbnail->hasAlpha());
    for (const eng::Image* image : {saved.get(), thumbnail.get()}) {
        // Row 0 of an image is its top row, while the scene counts y from the bottom, so a missing
        // flip would swap the two colours.
        EXPECT_EQ(image->getPixel(0, 0), green);  // upright: the top half on top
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
    // 123456 + 500 = 123956 microseconds, which is still millisecond 123, so the second save gets
    // the first one's name and overwrites both files.
    stage.clock().advanceMicroseconds(500);
    favorites.saveToFavorite(picture(40, 40, blue, blue), nullptr, "album");

    std::vector<std::string> pictures, thumbnails;
    favorites.obtainFavoritePaths(pictures, thumbnails, "album");
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(thumbnails.size(), 1u);
    EXPECT_EQ(load(pictures[0])->getPixel(20, 20), blue);
    // The thumbnail of a 40 x 40 picture is 10 x 10, so (5, 5) is near its middle.
    EXPECT_EQ(load(thumbnails[0])->getPixel(5, 5), blue);
}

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
    // One false for each attempt: the blocked folder, the null picture, and the 3 x 3 picture, for
    // which 3 / 4 leaves a thumbnail of zero pixels.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
}

TEST_F(FavoriteManagerTest, ListingTakesOnlyPngAndJpgFilesAndAppends) {
    const std::string folder = storage.file("listing");
    fs::create_directories(folder + "/thumbnail");
    // A directory whose name ends like a picture's; it must not be listed.
    fs::create_directories(folder + "/folder.png");
    // Only the first two qualify: the extension is matched exactly and with its case, and "png"
    // has no dot. The file in the thumbnail subfolder shows that the listing does not descend.
    for (const char* name : {"a.png", "b.jpg", "c.jpeg", "d.PNG", "e.txt", "png"}) touch(folder + "/" + name);
    touch(folder + "/thumbnail/f.png");

    // The existing entry must survive, so callers that reuse a vector have to empty it themselves.
    std::vector<std::string> paths{"kept"};
    favorites.getFilesPathByDir(folder, paths);
    EXPECT_EQ(sorted(paths), (std::vector<std::string>{folder + "/a.png", folder + "/b.jpg", "kept"}));
}

TEST_F(FavoriteManagerTest, AFolderThatDoesNotExistYieldsNothingAndLogsNothing) {
    eng::LogCapture log;
    std::vector<std::string> paths;
    favorites.getFilesPathByDir(storage.file("nowhere"), paths);
    // A folder that is not there counts as an empty one, not as an error.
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
    // Deleting a picture leaves its thumbnail, so removing a favourite completely takes a call for
    // each file.
    EXPECT_TRUE(fs::exists(thumbnails[0]));
    // The same call on a folder removes it along with the thumbnail still inside.
    favorites.deleteFile(storage.file("album"));
    EXPECT_FALSE(fs::exists(storage.file("album")));
}

}  // namespace
