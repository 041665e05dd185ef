/*
 * Runs one movement at a time over an armature's bones and reports its events. A play call looks
 * up the movement, resets the playback state, poses the bones at once and queues START; each
 * update then turns time into frames, finishes any blend before advancing, poses again and
 * delivers the queue. tracks_, keyFrameShown_ and blendFrom_ are indexed like the armature's bone
 * list, so that list must keep its order while a movement plays. movement_ and tracks_ point into
 * the data the armature holds.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>
#include <limits>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// Matches no real index, so the first pose after a start applies even key frame 0's display.
constexpr size_t kNoKeyFrame = std::numeric_limits<size_t>::max();
// Frame times are sums of float frame steps; this keeps a last frame reached on the frame it is due.
constexpr double kFrameEpsilon = 1e-6;

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(armature_->getArmatureData()->movements.size());
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return movement_ ? movement_->name : none;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const ArmatureData& data = *armature_->getArmatureData();
    const MovementData* movement = data.findMovement(name);
    if (!movement) {
        log("Armature '%s' (%s): no movement named '%s'", data.name.c_str(), data.sourcePath.c_str(),
            name.c_str());
        return;
    }
    start(*movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData& data = *armature_->getArmatureData();
    if (index < 0 || index >= getMovementCount()) {
        log("Armature '%s' (%s): no movement at index %d of %d", data.name.c_str(), data.sourcePath.c_str(),
            index, getMovementCount());
        return;
    }
    start(data.movements[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::start(const MovementData& movement, int durationTo, int loop) {
    const auto& bones = armature_->getBones();
    const int blend = durationTo < 0 ? movement.blend : durationTo;
    // The first play has no earlier pose to blend from, so it begins directly at frame 0.
    blending_ = posed_ && blend > 0;
    if (blending_) {
        blendFrom_.clear();
        // Taken before applyPose overwrites the tweens; a play during a blend thus continues from
        // the half-blended pose.
        for (const auto& bone : bones) blendFrom_.push_back(bone->getTween());
        blendFrames_ = blend;
        blendElapsed_ = 0;
    }
    movement_ = &movement;
    tracks_.clear();
    for (const auto& bone : bones) tracks_.push_back(movement.findBone(bone->getName()));
    keyFrameShown_.assign(bones.size(), kNoKeyFrame);
    loop_ = loop < 0 ? movement.loop : loop > 0;
    frame_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    posed_ = true;
    // With a blend this keeps the old tweens (progress 0) but already switches to the displays of
    // the first key frames.
    applyPose();
    pending_.push_back({MovementEventType::START, movement.name});
}

// posed_ stays set, so the next play can still blend from the pose left here.
void ArmatureAnimation::stop() {
    movement_ = nullptr;
    playing_ = false;
    paused_ = false;
    blending_ = false;
    pending_.clear();
}

void ArmatureAnimation::update(float dt) {
    if (movement_ && playing_ && !paused_) {
        double frames = static_cast<double>(dt) * movement_->frameRate;
        if (blending_) {
            blendElapsed_ += frames;
            frames = 0;
            if (blendElapsed_ + kFrameEpsilon >= blendFrames_) {
                // Time left over from the blend goes into the movement: with 10 blend frames, 9
                // elapsed and 3 arriving, it starts at frame 2.
                frames = blendElapsed_ - blendFrames_;
                blending_ = false;
            }
        }
        if (!blending_) advance(frames);
        applyPose();
    }
    // Runs while paused or finished too, so events already queued still go out.
    dispatchEvents();
}

void ArmatureAnimation::advance(double frames) {
    frame_ += frames;
    const double duration = movement_->duration;
    if (frame_ + kFrameEpsilon < duration) return;
    if (!loop_) {
        frame_ = duration;
        playing_ = false;
        complete_ = true;
        pending_.push_back({MovementEventType::COMPLETE, movement_->name});
    } else if (duration > 0) {
        // Keeps the overshoot: frame 31.5 of 30 becomes 1.5. The epsilon makes 29.9999995 count as
        // 30, and max lifts the tiny negative remainder to 0.
        frame_ = std::max(0.0, std::fmod(frame_ + kFrameEpsilon, duration) - kFrameEpsilon);
        pending_.push_back({MovementEventType::LOOP_COMPLETE, movement_->name});
    } else {
        // A loop of zero length holds frame 0 without events; fmod by 0 would give NaN.
        frame_ = 0;
    }
}

void ArmatureAnimation::applyPose() {
    const auto& bones = armature_->getBones();
    const double blendProgress = blending_ ? blendElapsed_ / blendFrames_ : 1;
    for (size_t i = 0; i < bones.size(); ++i) {
        const MovementBoneData* track = tracks_[i];
        BoneTween tween = track ? track->sample(blending_ ? 0 : frame_) : BoneTween{};
        if (blending_) tween = BoneTween::lerp(blendFrom_[i], tween, static_cast<float>(blendProgress));
        bones[i]->setTween(tween);
        if (!track) continue;
        const size_t key = track->keyFrameIndexAt(blending_ ? 0 : frame_);
        // A display is applied only when the key frame changes, so one set by other code stays
        // until then.
        if (key == keyFrameShown_[i]) continue;
        keyFrameShown_[i] = key;
        if (const auto& index = track->frames[key].displayIndex) bones[i]->applyKeyFrameDisplay(*index);
    }
    armature_->updateBoneTransforms();
}

void ArmatureAnimation::dispatchEvents() {
    if (pending_.empty()) return;
    if (!callback_) {
        pending_.clear();
        return;
    }
    // The callback may play (queuing new events), replace itself or drop the last reference to the
    // armature: work on copies and keep the armature alive until the batch is through.
    RefPtr<Armature> keepAlive(armature_);
    // pending_ is emptied before the first call, so events raised by callbacks wait for the next
    // dispatch.
    const std::vector<PendingEvent> batch = std::move(pending_);
    pending_.clear();
    const MovementEventCallback callback = callback_;
    for (const PendingEvent& event : batch) callback(armature_, event.type, event.movementID);
}

}  // namespace eng
