#pragma once

#include <set>
#include <string>

namespace assetgen {

// The list of files that the generator wrote into a pack folder last time (".generated", one
// relative path a line), so that a picture or sound dropped from a manifest does not linger:
// a stray file in an icon folder would change the folder's count.
class PackLedger {
public:
    explicit PackLedger(std::string packDir);

    void record(const std::string& relativePath) { written_.insert(relativePath); }
    // Deletes the files of the previous run that this run did not write, then stores this run's list.
    bool close();

private:
    std::set<std::string> readPrevious() const;

    std::string packDir_;
    std::set<std::string> written_;
};

}  // namespace assetgen
