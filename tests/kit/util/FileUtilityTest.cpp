/*
 * Checks the folder helpers on real files: creating folders, counting images, removing things and
 * joining paths. Apart from the asset folder and the plain joins, the work happens in a temporary
 * folder that is new for each test and is also the engine's writable path.
 */
#include "kit/util/FileUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tests/support/kit/TempStorage.h"

namespace {

class FileUtilityTest : public ::testing::Test {
protected:
    // The folder must exist already, since opening a stream creates the file but no folders.
    void touch(const std::string& path) { std::ofstream(path) << "x"; }
    kittest::TempStorage storage_;
};

TEST_F(FileUtilityTest, StoragePathIsTheWritableFolderWithoutTrailingSlash) {
    EXPECT_EQ(FileUtility::getStoragePath(), storage_.path());
}

TEST_F(FileUtilityTest, CountsTheImageFilesOfAFolder) {
    const std::string icons = storage_.file("icon");
    ASSERT_TRUE(FileUtility::createDirectory(icons));
    for (const char* name : {"1.png", "2.png", "3.jpg", "4.JPEG", "notes.txt", "png"})
        touch(icons + "/" + name);
    ASSERT_TRUE(FileUtility::createDirectory(icons + "/5.png"));
    // The four are 1.png, 2.png, 3.jpg and 4.JPEG, so the case of the ending doesn't matter. The
    // text file, the name without a dot and the folder called 5.png are left out.
    EXPECT_EQ(FileUtility::getImgFileCount(icons), 4);
}

TEST_F(FileUtilityTest, CountsEmptyAndMissingFoldersAsZero) {
    ASSERT_TRUE(FileUtility::createDirectory(storage_.file("empty")));
    eng::LogCapture log;
    EXPECT_EQ(FileUtility::getImgFileCount(storage_.file("empty")), 0);
    // An empty folder logs nothing. A missing one gives the same 0, so only the log line tells
    // them apart.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(FileUtility::getImgFileCount(storage_.file("missing")), 0);
    EXPECT_TRUE(log.contains(storage_.file("missing")));
}

TEST_F(FileUtilityTest, CountsAssetFoldersUnderTheAssetRoot) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/kit");
    EXPECT_EQ(FileUtility::getImgFileCount("icons"), 3);
    files.setAssetRoot(previousRoot);
}

TEST_F(FileUtilityTest, CreatesNestedFoldersAndRemovesThemWithTheirContent) {
    const std::string thumbs = FileUtility::get_file_path(storage_.path(), "fav/fav/thumbnail");
    EXPECT_TRUE(FileUtility::createDirectory(thumbs));
    // Asking for a folder that is already there must succeed as well.
    EXPECT_TRUE(FileUtility::createDirectory(thumbs));
    touch(thumbs + "/1.png");

    // removeDir accepts a single file as well as a folder.
    EXPECT_TRUE(FileUtility::removeDir(thumbs + "/1.png"));
    EXPECT_FALSE(std::filesystem::exists(thumbs + "/1.png"));
    touch(thumbs + "/2.png");
    EXPECT_TRUE(FileUtility::removeDir(storage_.file("fav")));
    EXPECT_FALSE(std::filesystem::exists(storage_.file("fav")));
}

TEST(FileUtility, JoinsFolderAndName) {
    // The join has one slash whether or not the folder ends in one. An empty folder adds none, so
    // the name stays relative.
    EXPECT_EQ(FileUtility::get_file_path("/data/fav", "1.png"), "/data/fav/1.png");
    EXPECT_EQ(FileUtility::get_file_path("/data/fav/", "1.png"), "/data/fav/1.png");
    EXPECT_EQ(FileUtility::get_file_path("", "1.png"), "1.png");
}

}  // namespace
