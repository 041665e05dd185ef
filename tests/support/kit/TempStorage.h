#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"

namespace kittest {

// A fresh storage folder for one test: the engine's writable path points into it and the stored
// settings start empty; both are put back when it goes.
class TempStorage {
public:
    TempStorage() : previous_(eng::FileUtils::getInstance().getWritablePath()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumarelle-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        eng::FileUtils::getInstance().setWritablePath(path_);
        eng::UserDefault::getInstance().reload();
    }
    ~TempStorage() {
        eng::FileUtils::getInstance().setWritablePath(previous_);
        eng::UserDefault::getInstance().reload();
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string previous_;
    std::string path_;
};

}  // namespace kittest
