/*
 * Turns down, move, up and cancel calls into dispatched touch events, holding one reference to the
 * touch from down() until finish() or the destructor releases it.
 */
#include "engine/event/TouchFeed.h"

namespace eng {

TouchFeed::~TouchFeed() {
    if (touch_) touch_->release();
}

void TouchFeed::down(const Vec2& world) {
    cancel();
    touch_ = Touch::create(++nextId_, world);
    touch_->retain();
    dispatcher_.dispatchTouch(EventTouch::EventCode::BEGAN, touch_);
}

void TouchFeed::move(const Vec2& world) {
    if (!touch_) return;
    touch_->moveTo(world);
    dispatcher_.dispatchTouch(EventTouch::EventCode::MOVED, touch_);
}

void TouchFeed::up(const Vec2& world) {
    if (!touch_) return;
    touch_->moveTo(world);
    finish(EventTouch::EventCode::ENDED);
}

void TouchFeed::cancel() {
    if (touch_) finish(EventTouch::EventCode::CANCELLED);
}

void TouchFeed::finish(EventTouch::EventCode code) {
    Touch* touch = touch_;
    // Cleared before dispatching, so a listener that calls back into the feed finds no held touch;
    // the local pointer carries the reference until afterwards.
    touch_ = nullptr;
    dispatcher_.dispatchTouch(code, touch);
    touch->release();
}

}  // namespace eng
