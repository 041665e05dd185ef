/*
 * Keeps two maps in step: armature name to shared data, and file path to the name that file
 * registered. Registration reads the file first, so a failed read leaves an earlier registration
 * untouched. When two files give the same name, the later one replaces the earlier.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureFileReader.h"

namespace eng {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    std::shared_ptr<const ArmatureData> data = ArmatureFileReader::getInstance().read(path);
    if (!data) return false;
    // Drops what this path registered before; if the file now gives a different name, the old name
    // would otherwise stay in the map.
    removeArmatureFileInfo(path);
    armatures_[data->name] = data;
    armatureOfFile_[path] = data->name;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    const auto file = armatureOfFile_.find(path);
    if (file == armatureOfFile_.end()) return;
    const auto armature = armatures_.find(file->second);
    // Another file may have registered the same name since; that registration stays.
    if (armature != armatures_.end() && armature->second->sourcePath == path) armatures_.erase(armature);
    armatureOfFile_.erase(file);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeAll() {
    armatures_.clear();
    armatureOfFile_.clear();
}

}  // namespace eng
