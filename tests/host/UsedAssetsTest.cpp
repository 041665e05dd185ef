/*
 * Checks that files looked up through FileUtils while a UsedAssets object lives end up in a text
 * list, one path per line. The fixture points the shared FileUtils at a temporary asset root, and
 * the tests make lookups and then call write(). FileUtils is one instance for the whole process,
 * so its settings must be put back after each test.
 */
#include "host/UsedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/support/kit/TempStorage.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// A small asset root with a folder searched as the game's "content/" is, and a file outside it.
class UsedAssetsTest : public ::testing::Test {
protected:
    // The initialisers read the old root and search paths before the body replaces them.
    UsedAssetsTest()
        : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()),
          previousSearchPaths_(eng::FileUtils::getInstance().getSearchPaths()) {
        // The third file lies beside "pack", not under it, so it exists but does not belong to the
        // asset root.
        for (const char* file : {"pack/studio/ui/home.json", "pack/content/bg/home_bg.jpg", "outside.png"}) {
            fs::create_directories(fs::path(storage_.file(file)).parent_path());
            std::ofstream(storage_.file(file)) << "x";
        }
        eng::FileUtils::getInstance().setAssetRoot(storage_.file("pack"));
        eng::FileUtils::getInstance().setSearchPaths({"content/"});
    }
    ~UsedAssetsTest() override {
        eng::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // A file that can't be opened gives an empty vector, which then fails the comparison in the
    // test.
    std::vector<std::string> listedIn(const std::string& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    kittest::TempStorage storage_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

TEST_F(UsedAssetsTest, ListsTheFoundFilesOfTheRootOnceSortedAndRelative) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string list = storage_.file("used.txt");
    {
        // The inner scope ends the object's life before the final lookup, made when nothing is
        // listening any more.
        UsedAssets used(list);
        EXPECT_TRUE(files.isFileExist("studio/ui/home.json"));
        EXPECT_FALSE(files.fullPathForFilename("bg/home_bg.jpg").empty());  // found under content/
        // The second use of home.json, which must not add a second line.
        EXPECT_TRUE(files.getStringFromFile("studio/ui/home.json"));
        EXPECT_TRUE(files.fullPathForFilename("sound/missing.mp3").empty());
        // Found through its absolute path, yet left out of the list because it is outside the
        // root.
        EXPECT_FALSE(files.fullPathForFilename(storage_.file("outside.png")).empty());
        EXPECT_TRUE(used.write());
    }
    // The path is listed relative to the root, so the picture asked for as "bg/home_bg.jpg"
    // appears with its "content/" folder.
    EXPECT_EQ(listedIn(list), (std::vector<std::string>{"content/bg/home_bg.jpg", "studio/ui/home.json"}));

    // Once the list is gone, lookups are no longer noted.
    EXPECT_TRUE(files.isFileExist("studio/ui/home.json"));
}

TEST_F(UsedAssetsTest, AListThatCannotBeWrittenIsLoggedAndReported) {
    // The parent folders do not exist, so the list can't be opened for writing.
    UsedAssets used(storage_.file("no/such/folder/used.txt"));
    eng::LogCapture log;
    EXPECT_FALSE(used.write());
    EXPECT_TRUE(log.contains("cannot write the list of used assets"));
}

}  // namespace
}  // namespace host
