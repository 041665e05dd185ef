#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Touch;
}

namespace host {

// The one touch the host feeds the engine, from the mouse or a script, in world coordinates.
// A new touch while one is held cancels the held one first.
class TouchFeed {
public:
    TouchFeed() = default;
    ~TouchFeed();
    TouchFeed(const TouchFeed&) = delete;
    TouchFeed& operator=(const TouchFeed&) = delete;

    void down(const eng::Vec2& world);
    // Moves and ups without a held touch are dropped.
    void move(const eng::Vec2& world);
    void up(const eng::Vec2& world);
    void cancel();
    bool isHeld() const { return touch_ != nullptr; }

private:
    eng::Touch* touch_ = nullptr;
    int nextId_ = 0;
};

}  // namespace host
