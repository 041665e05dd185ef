/*
 * Draws a square button at the left or right screen edge and runs a callback when it is tapped.
 * initOnEdge() builds and places it, and showButton() attaches it to a parent. The touch listener
 * exists only between onEnter() and onExit(), so a button that is off the stage takes no touches.
 * A press and its release must both fall inside the square to reach click().
 */
#include "kit/device/QVXMoreGameButton.h"

#include <climits>

#include "kit/layers/CFLayer.h"

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "kit/util/CMVisibleRect.h"

namespace {

// Over a scene layer's UI layer, under what the game lays over the whole screen (dialogs).
constexpr int kOverContentZ = CFLayer::kUILayerZ + 1;

const eng::Color4B kButtonColor{255, 140, 0, 255};

// One flag shared by all buttons, set to true on first use.
bool& audioEffectEnabled() {
    static bool enabled = true;
    return enabled;
}

}  // namespace

QVXMoreGameButton* QVXMoreGameButton::create(bool onLeftEdge) {
    return eng::createWith<QVXMoreGameButton>(
        [&](QVXMoreGameButton& button) { return button.initOnEdge(onLeftEdge); });
}

bool QVXMoreGameButton::initOnEdge(bool onLeftEdge) {
    if (!initWithColor(kButtonColor, kSide, kSide)) return false;
    eng::Label* title = eng::Label::create("MORE", 24);
    title->setPosition(kSide / 2, kSide / 2);
    addChild(title);
    const eng::Size design = CMVisibleRect::getDesignSize();
    // Half the height the button leaves free: a design height of 960 and a side of 100 would give
    // 430.
    const float y = (design.height - kSide) / 2;
    if (onLeftEdge) {
        CMVisibleRect::setPosition(this, kEdgeDistance, y, kBorderLeft, kBorderNone);
    } else {
        // The right-hand offset includes the button's own side on top of the edge distance.
        CMVisibleRect::setPosition(this, kEdgeDistance + kSide, y, kBorderRight, kBorderNone);
    }
    return true;
}

void QVXMoreGameButton::showButton(eng::Node* parent, bool behindContent) {
    if (!parent) {
        eng::log("QVXMoreGameButton::showButton: no parent; the button is not shown");
        return;
    }
    // A node can have only one parent, so a button already shown is detached first. Passing false
    // skips the cleanup, since it is added again at once.
    if (getParent()) removeFromParentAndCleanup(false);
    // INT_MIN sorts it below siblings with a higher z.
    parent->addChild(this, behindContent ? INT_MIN : kOverContentZ);
}

void QVXMoreGameButton::enableAudioEffect(bool enabled) {
    audioEffectEnabled() = enabled;
}

bool QVXMoreGameButton::isAudioEffectEnabled() {
    return audioEffectEnabled();
}

void QVXMoreGameButton::onEnter() {
    eng::LayerColor::onEnter();
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        // Returning true claims the touch, and only a claimed touch leads to the ended handler.
        // Swallowing then keeps it from listeners further down.
        return isVisibleWithAncestors() && isTouchInside(touch->getLocation());
    };
    touchListener_->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        // Sliding off the button before letting go cancels the click.
        if (isTouchInside(touch->getLocation())) click();
    };
    // A cancelled touch is no click.
    touchListener_->onTouchCancelled = [](eng::Touch*, eng::Event*) {};
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                             this);
}

void QVXMoreGameButton::onExit() {
    // The lambdas capture this button, so the dispatcher must let go of them when it leaves the
    // stage.
    if (touchListener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(touchListener_);
    touchListener_.reset();
    eng::LayerColor::onExit();
}

bool QVXMoreGameButton::isTouchInside(const eng::Vec2& worldPoint) const {
    // Compared in the button's own space, so the position of its parents is accounted for.
    const eng::Vec2 local = convertToNodeSpace(worldPoint);
    return eng::Rect(eng::Vec2::ZERO, getContentSize()).containsPoint(local);
}

void QVXMoreGameButton::click() {
    // The audio flag changes only this log text here; no sound is played.
    eng::log("device: more-games button clicked (button sound %s)", audioEffectEnabled() ? "on" : "off");
    if (clickCallback_) clickCallback_();
}
