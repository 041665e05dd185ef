/*
 * A sprite that can be dragged by touch and logs where it was dropped. A touch on its bounding box
 * starts the drag, each move shifts it by the touch's delta and calls moveCallback, and the end
 * puts back the z order saved at the start and calls endCallback.
 */
#include "Classes/layer/FindPosSprite.h"

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/TouchForwarding.h"

FindPosSprite* FindPosSprite::create(const std::string& image) {
    auto* sprite = new FindPosSprite();
    if (!sprite->initWithFile(image)) {
        delete sprite;
        return nullptr;
    }
    sprite->initTouchEvent();
    sprite->autorelease();
    return sprite;
}

void FindPosSprite::initTouchEvent() {
    forwardTouchesTo(this);
    limit = {eng::Vec2::ZERO, CMVisibleRect::getVisibleSize()};
}

bool FindPosSprite::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isVisible() || !enable) return false;
    savedZOrder = getLocalZOrder();
    const eng::Vec2 point =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // The bounding box is in the parent's space, so the touch is converted to that space first.
    touched = getBoundingBox().containsPoint(point);
    return touched;
}

void FindPosSprite::onTouchMoved(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 next = getPosition() + touch->getDelta();
    // A step that would leave the limit is dropped whole, not clamped: from x = 5, a delta of (-8,
    // 3) moves neither axis.
    if (!limit.containsPoint(next)) return;
    setPosition(next);
    if (moveCallback) moveCallback();
}

void FindPosSprite::onTouchEnded(eng::Touch*, eng::Event*) {
    setLocalZOrder(savedZOrder);
    eng::log("==== FindPosSprite end x = %.0f, y = %.0f ====", getPosition().x, getPosition().y);
    if (endCallback) endCallback();
}
