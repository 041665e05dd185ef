#pragma once

#include <string>

namespace eng {
class Armature;
}

// Armature files are read for one use: a fresh parse of the file is registered, the armature is
// made from it, and the registration goes again at once, since the armature keeps its own data.
namespace ArmatureLoader {

// Null (the engine logs why) when the file or the armature in it cannot be had.
eng::Armature* createFromFile(const std::string& file, const std::string& armatureName);

// The bone's current skin shows the whole of `picture` instead of its own picture.
void showPictureOnBone(eng::Armature* armature, const std::string& boneName, const std::string& picture);

}  // namespace ArmatureLoader
