/*
 * Finds resources by trying the asset root and then each search path, and reads, writes and
 * removes files on disk. File lookups pass through fullPathForFilename, which reports hits to the
 * listener, while folder lookups go through resolveDirectory and report nothing. Root, search
 * paths and writable path are stored with a trailing slash, so paths are built by plain
 * concatenation. Most disk errors come back as empty or false results, since the filesystem calls
 * use error codes.
 */
#include "engine/base/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// An empty path stays empty; adding a slash would turn it into the filesystem root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A variable that is set but empty counts as unset and falls through to the next choice.
std::string defaultWritablePath() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return withSlash(data) + "lumarelle/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(home) + ".local/share/lumarelle/";
    return "/tmp/lumarelle/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

// Made absolute here, once, so that a full path handed back by this class names the same file
// when it is passed in again.
void FileUtils::setAssetRoot(const std::string& root) {
    // An empty root is kept, which makes lookups relative to the working directory.
    if (root.empty() || isAbsolutePath(root)) {
        assetRoot_ = withSlash(root);
        return;
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(root, ec);
    // Normalising removes dot segments: "../assets" set from /work/run becomes "/work/assets/". If
    // the absolute path cannot be formed, the root is used as given.
    assetRoot_ = withSlash(ec ? root : absolute.lexically_normal().string());
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string entry = withSlash(path);
    // Compared with the slash added, so "hd" and "hd/" are one entry. A path already listed keeps
    // its place, even when front is asked for.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), entry) != searchPaths_.end()) return;
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string found = findFile(filename);
    // The listener runs on every successful lookup, so existence checks and reads of the same file
    // each report it.
    if (!found.empty() && foundFileListener_) foundFileListener_(found);
    return found;
}

std::string FileUtils::findFile(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : "";
    // The first hit wins. With root "/a/" and search path "hd/", "x.png" is tried as "/a/x.png"
    // and then "/a/hd/x.png", so a file in the root hides one of the same name in a search path.
    if (isRegularFile(assetRoot_ + filename)) return assetRoot_ + filename;
    for (const auto& path : searchPaths_) {
        const std::string base = isAbsolutePath(path) ? path : assetRoot_ + path;
        if (isRegularFile(base + filename)) return base + filename;
    }
    return "";
}

void FileUtils::setFoundFileListener(std::function<void(const std::string& fullPath)> listener) {
    foundFileListener_ = std::move(listener);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// Uses the same order as findFile but accepts only directories. It stops at the first match, so
// listFiles shows one folder and does not merge those of the same name under other search paths.
std::string FileUtils::resolveDirectory(const std::string& folder) const {
    std::error_code ec;
    if (isAbsolutePath(folder)) return fs::is_directory(folder, ec) ? folder : "";
    if (fs::is_directory(assetRoot_ + folder, ec)) return assetRoot_ + folder;
    for (const auto& path : searchPaths_) {
        const std::string base = isAbsolutePath(path) ? path : assetRoot_ + path;
        if (fs::is_directory(base + folder, ec)) return base + folder;
    }
    return "";
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !resolveDirectory(path).empty();
}

// No value means the file was not found or could not be opened; an empty file gives an empty
// vector instead.
std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
    std::vector<std::string> names;
    const std::string dir = resolveDirectory(folder);
    if (dir.empty()) return names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    // Replaces existing content. The parent folder must already exist, as opening the file does
    // not create it.
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils: cannot write %s", fullPath.c_str());
        return false;
    }
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    // Asks for the final state, because create_directories returns false when the folder was
    // already there.
    return fs::is_directory(fullPath, ec);
}

bool FileUtils::removeDirectory(const std::string& fullPath) const {
    std::error_code ec;
    fs::remove_all(fullPath, ec);
    // Removes the whole tree. A folder that does not exist counts as success, unlike removeFile,
    // which returns false for a missing file.
    return !ec;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

std::string FileUtils::getWritablePath() const {
    // Runs on every call, so a folder deleted in the meantime is created again.
    createDirectory(writablePath_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
}

}  // namespace eng
