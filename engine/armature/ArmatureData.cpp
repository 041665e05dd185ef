/*
 * Finds movements and bone tracks by name and computes a bone's tween at a fractional frame from
 * its sorted key frames.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>

namespace eng {
namespace {

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Rotation is mixed as a plain number, not the short way round: halfway from 350 to 10 is 180.
BoneTween BoneTween::lerp(const BoneTween& from, const BoneTween& to, float progress) {
    return {mix(from.x, to.x, progress),
            mix(from.y, to.y, progress),
            mix(from.rotation, to.rotation, progress),
            mix(from.scaleX, to.scaleX, progress),
            mix(from.scaleY, to.scaleY, progress),
            mix(from.opacity, to.opacity, progress)};
}

size_t MovementBoneData::keyFrameIndexAt(double frame) const {
    // Finds the first key after the frame, then steps back one: with keys at 0, 10 and 20, frame
    // 10 gives index 1.
    const auto after = std::upper_bound(frames.begin(), frames.end(), frame,
                                        [](double f, const KeyFrame& key) { return f < key.frame; });
    if (after == frames.begin()) return 0;
    return static_cast<size_t>(after - frames.begin()) - 1;
}

BoneTween MovementBoneData::sample(double frame) const {
    if (frames.empty()) return {};
    const size_t index = keyFrameIndexAt(frame);
    const KeyFrame& key = frames[index];
    if (index + 1 >= frames.size() || frame <= key.frame) return key.tween;
    const KeyFrame& next = frames[index + 1];
    // Never divides by zero, as the next key lies after the frame and this one before it. Between
    // keys 10 and 20, frame 12.5 gives 0.25.
    const double progress = (frame - key.frame) / (static_cast<double>(next.frame) - key.frame);
    return BoneTween::lerp(key.tween, next.tween, static_cast<float>(progress));
}

const MovementBoneData* MovementData::findBone(const std::string& boneName) const {
    for (const auto& bone : bones)
        if (bone.boneName == boneName) return &bone;
    return nullptr;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const auto& movement : movements)
        if (movement.name == movementName) return &movement;
    return nullptr;
}

}  // namespace eng
