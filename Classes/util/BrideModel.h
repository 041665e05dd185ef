#pragma once

#include <array>
#include <string>

#include "Classes/GameData.h"

namespace eng {
class Armature;
}

// The dressed bride from the dress-up on: one armature whose bones show her body, eyes, hair, each
// chosen item and the make-up painted in the make-up scene.
namespace BrideModel {

constexpr const char* kArmatureFile = "studio/animation/dress/TWNO2207_DRESS.ExportJson";
constexpr const char* kArmatureName = "TWNO2207_DRESS";
constexpr const char* kItemRoot = "content/makeup";

// Hidden by both builds before the bride is dressed, in this order.
extern const std::array<const char*, 16> dressHiddenBones;

// The bone shows nothing, whatever a movement says.
void hideBone(eng::Armature* armature, const std::string& bone);
// A new smoothly filtered skin of the picture becomes display 0 of the bone and is shown, kept
// from movements. A picture that is not in the pack (the "none" items have none) hides the bone.
void addBoneSkin(eng::Armature* armature, const std::string& bone, const std::string& picture);
// Each painted picture, taken upside down from a render texture, goes the right way up on its
// bone. Names without a bone and null sprites are logged and skipped.
void applyMakeMap(eng::Armature* armature, const GameData::MakeMap& makeMap);

// The dress-up's bride from the record, the painted make-up on her face. Resets the record's
// earrings, headwear and necklace and hands the hair and lenses back to the bride's own.
// Null when the armature cannot be had.
eng::Armature* restoreDressModel(const GameData::MakeMap& makeMap);
// The bride as she comes, in gown 1 and shoes 1 with her own eyes and hair; reads only the
// model id and writes nothing.
eng::Armature* createDefaultDressModel();
// The kept bride, off any scene she still hangs in, ready to be added elsewhere.
eng::Armature* adoptKeptBride(eng::Armature* armature);

}  // namespace BrideModel
