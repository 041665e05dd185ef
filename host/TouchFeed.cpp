/*
 * Turns pointer calls into engine touch events, holding one reference to the current touch from
 * down() until up() or cancel() sends its last event.
 */
#include "host/TouchFeed.h"

#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

void dispatch(eng::EventTouch::EventCode code, eng::Touch* touch) {
    eng::Director::getInstance().getEventDispatcher().dispatchTouch(code, touch);
}

}  // namespace

// Drops the reference without sending CANCELLED.
TouchFeed::~TouchFeed() {
    if (touch_) touch_->release();
}

void TouchFeed::down(const eng::Vec2& world) {
    cancel();
    touch_ = eng::Touch::create(++nextId_, world);
    touch_->retain();
    dispatch(eng::EventTouch::EventCode::BEGAN, touch_);
}

void TouchFeed::move(const eng::Vec2& world) {
    if (!touch_) return;
    touch_->moveTo(world);
    dispatch(eng::EventTouch::EventCode::MOVED, touch_);
}

void TouchFeed::up(const eng::Vec2& world) {
    if (!touch_) return;
    touch_->moveTo(world);
    eng::Touch* touch = touch_;
    // Cleared before the dispatch, so a listener that calls back into this feed finds no held
    // touch; the local pointer keeps the reference until the event is delivered.
    touch_ = nullptr;
    dispatch(eng::EventTouch::EventCode::ENDED, touch);
    touch->release();
}

void TouchFeed::cancel() {
    if (!touch_) return;
    eng::Touch* touch = touch_;
    touch_ = nullptr;
    dispatch(eng::EventTouch::EventCode::CANCELLED, touch);
    touch->release();
}

}  // namespace host
