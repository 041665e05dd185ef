#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

namespace eng {

// The one touch fed to a dispatcher, from the mouse, a script or a test, in world coordinates.
// A new touch while one is held cancels the held one first.
class TouchFeed {
public:
    explicit TouchFeed(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~TouchFeed();
    TouchFeed(const TouchFeed&) = delete;
    TouchFeed& operator=(const TouchFeed&) = delete;

    void down(const Vec2& world);
    // Moves and ups without a held touch are dropped.
    void move(const Vec2& world);
    void up(const Vec2& world);
    void cancel();
    bool isHeld() const { return touch_ != nullptr; }

private:
    // Lets go of the held touch, then tells the dispatcher how it ended.
    void finish(EventTouch::EventCode code);

    EventDispatcher& dispatcher_;
    Touch* touch_ = nullptr;
    int nextId_ = 0;
};

}  // namespace eng
