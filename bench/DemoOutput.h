#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Where a demo program writes its picture: the path given as its first argument, or `fileName`
// in the build folder's demo folder (made when missing), never the folder it is started from.
inline std::string demoOutputPath(int argc, char** argv, const std::string& fileName) {
    if (argc > 1) return argv[1];
    const std::filesystem::path folder(LUMARELLE_DEMO_DIR);
    std::error_code ignored;  // a folder that cannot be made shows as a failed save
    std::filesystem::create_directories(folder, ignored);
    return (folder / fileName).string();
}
