#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/event/Event.h"
#include "engine/event/TouchFeed.h"

namespace eng {

// Drives the engine frame by frame with a fixed step and a manual clock: what tests use instead
// of a real frame loop. (The headless host runs its own loop on a manual clock; the two feed
// touches the same way, through a TouchFeed.) Creating a stage resets the director.
class Stage {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit Stage(Size frameSize = {640, 960}, bool render = false);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ManualClock& clock() { return *clock_; }
    void setClock(int64_t seconds, int64_t microseconds = 0) { clock_->set(seconds, microseconds); }

    // Each frame advances the clock by one step, then runs the director's frame.
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed.
    void advance(double seconds);
    unsigned framesRun() const { return frames_; }

    // Touches at world points; one at a time.
    void touchDown(const Vec2& world);
    void touchMove(const Vec2& world);
    void touchUp(const Vec2& world);
    void touchCancel();
    void tap(const Vec2& world);
    void drag(const Vec2& from, const Vec2& to, int frames);
    // The device back key: a key-down then a key-up.
    void pressBack();
    void key(KeyCode code, bool pressed);

private:
    ManualClock* clock_ = nullptr;
    TouchFeed touches_;
    unsigned frames_ = 0;
};

}  // namespace eng
