#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace eng {

// The armatures that can be created by name: those of the files registered and not yet removed.
// An armature shares its data with the store, so it keeps working after its file is removed.
class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // Registers the file's armature (read through ArmatureFileReader, which caches the parse).
    // False, with a log line, for a file that cannot be read or is malformed.
    bool addArmatureFileInfo(const std::string& path);
    // Forgets the armature registered by the file; an unregistered file changes nothing.
    void removeArmatureFileInfo(const std::string& path);
    // Null when no registered file gives that armature.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void removeAll();

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::map<std::string, std::string> armatureOfFile_;
};

}  // namespace eng
