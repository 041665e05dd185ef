#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// A sprite dragged with one finger inside `limit`: a step that would leave the limit is dropped
// (no clamping), each accepted step calls moveCallback, every release calls endCallback. Hidden or
// disabled, it refuses new touches; a touch it already holds keeps moving it.
class FindPosSprite : public eng::Sprite {
public:
    static FindPosSprite* create(const std::string& image);

    void setEnable(bool value) { enable = value; }
    bool isEnable() const { return enable; }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    std::function<void()> moveCallback;
    std::function<void()> endCallback;
    // Where the sprite's position may go, in its parent's space; the visible area at first.
    eng::Rect limit;

private:
    void initTouchEvent();

    bool touched = false;
    int savedZOrder = 0;
    bool enable = true;
};
