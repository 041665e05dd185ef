/*
 * Points the global file lookup at the built pack for the length of one test and puts the earlier
 * root and search paths back afterwards. Derived tests list the pack's files and check that the
 * paths found inside them resolve through that same lookup.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"

namespace eng {

// Reads the built asset pack the way the game does: the pack as asset root, "content/" after it.
class PackTest : public ::testing::Test {
protected:
    PackTest()
        : previousRoot_(FileUtils::getInstance().getAssetRoot()),
          previousSearchPaths_(FileUtils::getInstance().getSearchPaths()) {
        FileUtils::getInstance().setAssetRoot(LUMARELLE_PACK_DIR);
        FileUtils::getInstance().setSearchPaths({"content/"});
    }
    ~PackTest() override {
        FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    static bool resolves(const std::string& path) {
        return !FileUtils::getInstance().fullPathForFilename(path).empty();
    }

    // Pack-relative paths of the files under `folder` (recursively) whose names end in `suffix`.
    static std::vector<std::string> packFiles(const std::string& folder, const std::string& suffix) {
        // A missing folder sets the error code, which ends the loop and gives an empty list, so
        // callers should check that something was found.
        std::vector<std::string> found;
        const std::filesystem::path root(LUMARELLE_PACK_DIR);
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Asking for a name longer than the suffix keeps the subtraction below from wrapping
            // around, and leaves out a file named just like the suffix.
            if (it->is_regular_file() && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                found.push_back(std::filesystem::relative(it->path(), root).string());
            }
        }
        return found;
    }

private:
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace eng
