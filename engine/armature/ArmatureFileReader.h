#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace eng {

// Reads armature files (.ExportJson, see docs/formats.md) and keeps each parsed file until its
// cached copy is dropped, so that registering a file again does not read it from disk again.
class ArmatureFileReader {
public:
    static ArmatureFileReader& getInstance();

    // The file's data, read through the search paths on first use. A missing or malformed file is
    // logged with its path and gives null; it is not cached, so a repaired file is read next time.
    std::shared_ptr<const ArmatureData> read(const std::string& path);
    // Parses file text; `path` only names the file in log lines.
    static std::shared_ptr<const ArmatureData> parse(const std::string& text, const std::string& path);

    // The next read of the file goes to disk again. Data already handed out stays valid.
    void removeCachedFile(const std::string& path);
    void purge();
    bool isCached(const std::string& path) const { return cache_.count(path) != 0; }

private:
    ArmatureFileReader() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> cache_;
};

}  // namespace eng
