#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Resource lookup relative to an asset root and a list of search paths under it, and the
// writable storage folder.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }
    // Search paths are relative to the asset root (or absolute). The root itself is always
    // searched first, then the paths in list order.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a resource, or "" when it exists nowhere. Absolute paths are checked as they are.
    std::string fullPathForFilename(const std::string& filename) const;
    // Told the full path of every file a lookup finds, for tools that list the files a run used;
    // an empty function stops it.
    void setFoundFileListener(std::function<void(const std::string& fullPath)> listener);
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& filename) const;
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    // Names of the plain files directly inside a folder (resource or absolute path), sorted.
    std::vector<std::string> listFiles(const std::string& folder) const;

    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool createDirectory(const std::string& fullPath) const;
    bool removeDirectory(const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // The per-user storage folder, ending in '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();
    std::string findFile(const std::string& filename) const;
    std::string resolveDirectory(const std::string& folder) const;

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::function<void(const std::string&)> foundFileListener_;
};

}  // namespace eng
