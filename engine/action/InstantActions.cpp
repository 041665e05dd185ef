/*
 * Changes a node, or calls a function, in a single update whose progress value is ignored. Nothing
 * is remembered about the node, so a reverse defined here is either the opposite action or the
 * same one again, not a return to the earlier state.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}

void ToggleVisibility::update(float) {
    // Reads the state when it runs, so toggling twice restores the first state.
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float) {
    // The removal can stop this very action, so nothing may use target_ after it.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    return autoreleased(action);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

// An instant that sets a value is its own reverse, so sequences holding it can still be reversed.
Place* Place::reverse() const {
    return clone();
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->callback_ = std::move(callback);
    return autoreleased(action);
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so an empty callback does nothing instead.
    if (callback_) callback_();
}

CallFunc* CallFunc::clone() const {
    // The copy carries its own captured values; captures by reference still share the object.
    return create(callback_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace eng
