/*
 * Holds a canvas as a child node, turns world points into canvas pixels and passes them to the
 * Scribble. fadeAndClear runs its fade on the canvas's sprite and ends in finishClear, which
 * empties the canvas and restores the sprite. Because the sprite is outside the child list, each
 * lifecycle and display override here has to forward to it by hand.
 */
#include "kit/paint/ScribbleNode.h"

#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

ScribbleNode* ScribbleNode::create(const eng::Size& size) {
    return eng::createWith<ScribbleNode>([&](ScribbleNode& node) { return node.initWithSize(size); });
}

bool ScribbleNode::initWithSize(const eng::Size& size) {
    // A size of 10.2 x 5 makes a canvas of 11 x 5, and the content size takes the rounded values
    // too, so node space and canvas pixels match.
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    if (width <= 0 || height <= 0) {
        eng::log("ScribbleNode: a canvas of %.1f x %.1f cannot be made", size.width, size.height);
        return false;
    }
    canvas_ = eng::RenderTexture::create(width, height);
    if (!canvas_) return false;
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The canvas's sprite is centred on the canvas node: this puts the picture on (0, 0) .. size.
    canvas_->setPosition(width / 2.0f, height / 2.0f);
    addChild(canvas_);
    return true;
}

void ScribbleNode::paint(const eng::Vec2& worldPoint) {
    scribble_.paint(canvas_, worldToCanvas(worldPoint));
}

void ScribbleNode::paint(const eng::Vec2& worldFrom, const eng::Vec2& worldTo) {
    scribble_.paint(canvas_, worldToCanvas(worldFrom), worldToCanvas(worldTo));
}

void ScribbleNode::resetCanvas() {
    canvas_->clear(eng::Director::getInstance().getRenderer(), 0, 0, 0, 0);
}

void ScribbleNode::fadeAndClear(float seconds) {
    // Entering the node here lets the sprite's actions run. The call is virtual, so a derived
    // class's onEnter runs as well. runsForClear_ records that finishClear must undo it.
    if (!isRunning()) {
        runsForClear_ = true;
        onEnter();
    }
    eng::Sprite* shown = canvas_->getSprite();
    // Also drops the pending finishClear of an earlier call, so a restarted fade clears once, at
    // its own end. runsForClear_ stays set from the first call, as the node is by then running.
    shown->stopAllActions();
    // The step belongs to the canvas's sprite, which lives no longer than this node.
    shown->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(seconds), eng::TintTo::create(seconds, 0, 0, 0)),
        eng::CallFunc::create([this] { finishClear(); })));
}

void ScribbleNode::finishClear() {
    // Emptied before the opacity and colour come back, or the old painting would show again at
    // full strength.
    resetCanvas();
    eng::Sprite* shown = canvas_->getSprite();
    shown->setOpacity(255);
    shown->setColor(eng::Color3B::WHITE);
    // A node that was already on the stage must stay entered.
    if (!runsForClear_) return;
    runsForClear_ = false;
    onExit();
}

eng::Vec2 ScribbleNode::worldToCanvas(const eng::Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint);
}

void ScribbleNode::onEnter() {
    Node::onEnter();
    canvas_->getSprite()->onEnter();
}

void ScribbleNode::onExit() {
    canvas_->getSprite()->onExit();
    Node::onExit();
}

void ScribbleNode::cleanup() {
    Node::cleanup();
    canvas_->getSprite()->cleanup();
}

void ScribbleNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    // The base call has just worked out the node's displayed opacity; passing that on, not
    // parentOpacity, makes the node's own opacity count for the painting.
    canvas_->getSprite()->updateDisplayedOpacity(getDisplayedOpacity());
}

void ScribbleNode::updateDisplayedColor(const eng::Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    canvas_->getSprite()->updateDisplayedColor(getDisplayedColor());
}
