/*
 * Wraps the engine's file utilities for folders, image counts and path joining. Failures to
 * create, remove or find a folder are logged here and also show in the return value, so callers
 * can react without logging again.
 */
#include "kit/util/FileUtility.h"

#include <algorithm>
#include <cctype>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

std::string lowerExtension(const std::string& name) {
    // Only the last dot counts: "a.b.PNG" gives "png".
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot + 1);
    // The unsigned char parameter matters, because tolower is undefined for negative char values,
    // which non-ASCII names can contain.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool isImageFile(const std::string& name) {
    const std::string ext = lowerExtension(name);
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

}  // namespace

std::string FileUtility::getStoragePath() {
    // The size test below keeps a bare "/" intact, while "/data//" becomes "/data".
    std::string path = eng::FileUtils::getInstance().getWritablePath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

int FileUtility::getImgFileCount(const std::string& folder) {
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.isDirectoryExist(folder)) {
        eng::log("FileUtility::getImgFileCount: no folder %s", folder.c_str());
        return 0;
    }
    const auto names = files.listFiles(folder);
    // Files are judged by extension alone, in any letter case; their content is not opened.
    return static_cast<int>(std::count_if(names.begin(), names.end(), isImageFile));
}

bool FileUtility::createDirectory(const std::string& path) {
    const bool made = eng::FileUtils::getInstance().createDirectory(path);
    if (!made) eng::log("FileUtility::createDirectory: cannot create %s", path.c_str());
    return made;
}

bool FileUtility::removeDir(const std::string& path) {
    const bool removed = eng::FileUtils::getInstance().removeDirectory(path);
    if (!removed) eng::log("FileUtility::removeDir: cannot remove %s", path.c_str());
    return removed;
}

std::string FileUtility::get_file_path(const std::string& folder, const std::string& name) {
    // Returning the bare name keeps a relative name from turning into an absolute "/name", and
    // keeps back() off an empty string.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
