#pragma once

#include <string>

// File helpers over the engine's file utilities for the game's storage folder and asset folders.
class FileUtility {
public:
    // The per-user storage folder, without a trailing '/', so callers append "/" + name.
    static std::string getStoragePath();
    // The number of PNG and JPEG files directly inside an asset folder (resource path or
    // absolute); 0, with a log line, when there is no such folder.
    static int getImgFileCount(const std::string& folder);
    // Creates the folder and any missing parents; an existing folder stays. True when it exists after.
    static bool createDirectory(const std::string& path);
    // Removes a file, or a folder with all its content.
    static bool removeDir(const std::string& path);
    // folder + "/" + name, without doubling a '/' that ends the folder.
    static std::string get_file_path(const std::string& folder, const std::string& name);
};
