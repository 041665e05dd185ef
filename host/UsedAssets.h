#pragma once

#include <set>
#include <string>

namespace host {

// Notes every file of the asset root that the game looks up and finds, and writes their paths,
// relative to the root and sorted, one a line: the list of the pack's files that a run used.
class UsedAssets {
public:
    explicit UsedAssets(std::string listFile);
    ~UsedAssets();
    UsedAssets(const UsedAssets&) = delete;
    UsedAssets& operator=(const UsedAssets&) = delete;

    const std::set<std::string>& paths() const { return paths_; }
    // False, after a log line, when the list cannot be written.
    bool write() const;

private:
    std::string listFile_;
    std::set<std::string> paths_;
};

}  // namespace host
