/*
 * Turns touches into paint calls. onEnter makes and registers a listener and onExit removes it,
 * while touchInput_ outlives it, so input can be switched on or off whether or not the node is on
 * the stage.
 */
#include "kit/paint/ScribbleTouchNode.h"

#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

ScribbleTouchNode* ScribbleTouchNode::create(const eng::Size& size) {
    return eng::createWith<ScribbleTouchNode>(
        [&](ScribbleTouchNode& node) { return node.initWithSize(size); });
}

void ScribbleTouchNode::onEnter() {
    ScribbleNode::onEnter();
    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->setEnabled(touchInput_);
    listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        // Returning false leaves the touch to other listeners; returning true claims it and brings
        // its moves here.
        if (!isShownAt(touch->getLocation())) return false;
        paint(touch->getLocation());
        return true;
    };
    // Moves are not tested against the canvas, so a stroke may leave it and come back; stamps
    // outside are clipped away.
    listener_->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
        paint(touch->getPreviousLocation(), touch->getLocation());
    };
    listener_->onTouchEnded = [](eng::Touch*, eng::Event*) {};
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void ScribbleTouchNode::onExit() {
    if (listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    listener_.reset();
    ScribbleNode::onExit();
}

void ScribbleTouchNode::setTouchInput(bool enabled) {
    touchInput_ = enabled;
    if (listener_) listener_->setEnabled(enabled);
}

bool ScribbleTouchNode::isShownAt(const eng::Vec2& worldPoint) const {
    if (!isVisibleWithAncestors()) return false;
    // worldToCanvas is virtual, so a canvas on a bone is tested in the bone's current pose.
    const eng::Vec2 local = worldToCanvas(worldPoint);
    return eng::Rect(eng::Vec2::ZERO, getContentSize()).containsPoint(local);
}
