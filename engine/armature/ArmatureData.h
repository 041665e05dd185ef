#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A bone's pose as a movement changes it: offsets added to the bone's own position and rotation,
// factors on its scale, and the opacity of the bone (which its displays take in).
struct BoneTween {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float opacity = 255;

    static BoneTween lerp(const BoneTween& from, const BoneTween& to, float progress);
};

// One entry of a bone's display list as the file gives it: a picture, where it sits on the bone
// and how opaque it starts.
struct DisplayData {
    std::string name;
    std::string picture;  // resource path; empty for a display the game fills in later
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    uint8_t opacity = 255;
};

struct BoneData {
    std::string name;
    std::string parentName;  // empty for a root bone
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1;
    float scaleY = 1;
    int z = 0;
    int displayIndex = 0;  // -1: no display at the start
    std::vector<DisplayData> displays;
};

struct KeyFrame {
    int frame = 0;
    BoneTween tween;
    std::optional<int> displayIndex;  // unset: the display stays as it is
};

// The key frames of one bone in one movement, sorted by frame.
struct MovementBoneData {
    std::string boneName;
    std::vector<KeyFrame> frames;

    // The tween at a (fractional) frame: linear between key frames, held before the first and after the last.
    BoneTween sample(double frame) const;
    // Index of the key frame in force at `frame` (the last one at or before it; the first before any).
    size_t keyFrameIndexAt(double frame) const;
};

struct MovementData {
    std::string name;
    int duration = 0;  // frames
    bool loop = false;
    int blend = 0;  // frames of tweening from the previous pose into this movement
    float frameRate = 60;
    std::vector<MovementBoneData> bones;

    const MovementBoneData* findBone(const std::string& boneName) const;
};

// Everything one armature file describes. Bones are ordered so that a parent comes before its children.
struct ArmatureData {
    std::string name;
    std::string sourcePath;
    std::vector<std::shared_ptr<const BoneData>> bones;
    std::vector<MovementData> movements;
    std::vector<std::string> pictures;

    const MovementData* findMovement(const std::string& movementName) const;
};

}  // namespace eng
