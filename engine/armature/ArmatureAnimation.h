#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

// Plays an armature's movements. Time advances while the armature is running (on the stage), by the
// frame time times the movement's frame rate. Movement events are delivered in the armature's
// update after the pose of that frame is applied: START on the first update after play, COMPLETE
// when a movement that does not loop reaches its last frame (the pose stays there), LOOP_COMPLETE
// each time a looping one wraps. A callback may play, stop or remove the armature; events that its
// calls raise come on the next update.
class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature* armature);

    // `durationTo`: frames of tweening from the current pose into the movement's first frame;
    // `loop`: 0 plays once, above 0 loops; -1 takes the movement's own setting for either.
    // An unknown name is logged and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Ends the movement where it is; no further events.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    int getMovementCount() const;
    // The movement played last; "" before any and after stop.
    const std::string& getCurrentMovementID() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

    void update(float dt);

private:
    struct PendingEvent {
        MovementEventType type;
        std::string movementID;
    };

    void start(const MovementData& movement, int durationTo, int loop);
    void advance(double frames);
    void applyPose();
    void dispatchEvents();

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    std::vector<const MovementBoneData*> tracks_;  // by bone, null for a bone the movement leaves alone
    std::vector<size_t> keyFrameShown_;            // by bone, the key frame whose display was applied
    std::vector<BoneTween> blendFrom_;             // by bone
    double frame_ = 0;
    double blendFrames_ = 0;
    double blendElapsed_ = 0;
    bool blending_ = false;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool posed_ = false;
    std::vector<PendingEvent> pending_;
    MovementEventCallback callback_;
};

}  // namespace eng
