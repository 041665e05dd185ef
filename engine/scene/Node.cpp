/*
 * Implements the scene tree: nodes own their children by reference count, pass colour and opacity
 * down, and turn position, scale, skew and rotation into matrices. Entering and leaving travel
 * from a parent to its children through the on... hooks, and they resume or pause what the node
 * has in the scheduler, action manager and event dispatcher. Those three services belong to the
 * Director and know a node by its pointer, so a node must be taken out of them before it is
 * destroyed. Transforms and child order are worked out lazily, behind dirty flags that the setters
 * raise. Drawing walks the tree in visit(), sorting the children first.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// One counter for all nodes. It breaks ties between siblings of equal z, so the one added or
// reordered last is drawn on top.
unsigned nextArrival = 0;

// scheduleUpdate() and unscheduleUpdate() find the same timer through this key, so other callbacks
// of a node should not use it.
const std::string kUpdateKey = "__update__";

}  // namespace

Node* Node::create() {
    return eng::create<Node>();
}

Node::Node() = default;

void Node::onLastRelease() {
    leaveEngine();
}

// May run twice for one node, on the last release and again in the destructor; the second run
// finds nothing left to remove.
void Node::leaveEngine() {
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

Node::~Node() {
    // Children outlive nothing: a parent holds one reference to each.
    for (Node* child : children_) {
        // A child that someone else still retains survives the release, and must not be left
        // pointing at a destroyed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // A node deleted without its last release (a failed factory) still leaves nothing behind.
    leaveEngine();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor's place in points depends on the size, so a resize moves the node's origin
    // relative to its position.
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // A parent that does not cascade counts as fully opaque, and so does having no parent.
    const uint8_t parentOpacity =
        parent_ && parent_->isCascadeOpacityEnabled() ? parent_->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and so cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255, stored as 64. A parent value of 255 leaves the
    // node's own opacity unchanged.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // The walk down stops at the first node that does not cascade; what lies below it keeps its
    // values.
    if (cascadeOpacity_) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    const Color3B parentColor =
        parent_ && parent_->isCascadeColorEnabled() ? parent_->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works per channel like the opacity: white above leaves the colour as it is, black above
    // turns it black.
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    if (cascadeColor_) cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    if (enabled) {
        cascadeOpacityToChildren();
    } else {
        // Children go back to their own opacity, as if they had no parent. Each of them still
        // cascades to its own children if its flag says so.
        for (Node* child : children_) child->updateDisplayedOpacity(255);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    if (enabled) {
        cascadeColorToChildren();
    } else {
        for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::addChild(Node* child) {
    // Keeps the z order the child already has. A null child is passed on so that the other
    // overload logs it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // Adding does not move a child between parents: it has to be removed from the old one first.
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child; ignored");
        return;
    }
    insertChild(child, localZOrder);
    // Done before the enter hooks, so that they already see the inherited opacity and colour.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter() to reach it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so that its enter hooks can read the tag. It therefore stays
    // set even when the add is refused.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // The reference that children_ holds until detachChild() or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks even if they release it elsewhere.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers, actions and listeners, paused if it has just
    // exited, and picks them up again when it is next entered.
    if (cleanup) child->cleanup();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // One release gives back the reference children_ held, the other the retain at the top; the
    // child may be destroyed by the second.
    child->release();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Takes children from the back, so that erasing one shifts no others.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children and returns the first match in the current array order, which sorting
// can change when several share a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // With a parent the change has to go through reorderChild(), which also marks the parent's
    // child list for sorting.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child last among siblings of equal z. With A, B and C all at
    // 0, reordering A to 0 gives B, C, A.
    child->orderOfArrival_ = ++nextArrival;
    reorderDirty_ = true;
}

void Node::sortAllChildren() {
    // Sorting waits until the order is needed, so a run of adds and reorders costs one sort.
    if (!reorderDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// Climbs to the topmost ancestor, which may be this node itself, and gives null when that is not a
// Scene.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::onEnter() {
    // Set before the walk: a child added by a hook is entered by addChild() itself, and since it
    // is not in the snapshot it does not enter twice.
    running_ = true;
    // Children may be added or removed by their own hooks: walk a retained copy.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // An earlier sibling's hook may have removed this child, in which case it has been through
        // its exit already and must not enter here.
        if (child->parent_ == this) child->onEnter();
    }
    for (Node* child : snapshot) child->release();
    // The node's own timers, actions and listeners start after its children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
    for (Node* child : snapshot) child->release();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
    for (Node* child : snapshot) child->release();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so that a child added by one of their hooks is not entered
    // under a parent that is leaving.
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExit();
    }
    for (Node* child : snapshot) child->release();
}

// Drops the timers, actions and listeners of the whole subtree for good: unlike after a pause,
// entering again does not bring them back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) child->cleanup();
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const Vec2 anchorInPoints = getAnchorPointInPoints();
    Vec2 translate = position_;
    // Adding the anchor here cancels its subtraction below, so the position places the node's
    // origin corner. With position x 10, an anchor at 50 points and scale 1, tx is 60 - 50 = 10;
    // without the flag it is 10 - 50 = -40.
    if (ignoreAnchorPointForPosition_) translate += anchorInPoints;

    // Scale, then skew and rotate about the anchor, then move the anchor onto the position.
    AffineTransform t = AffineTransform::scaling(scaleX_, scaleY_);
    if (skewX_ != 0 || skewY_ != 0) {
        const AffineTransform skew{
            1, std::tan(skewY_ * kDegreesToRadians), std::tan(skewX_ * kDegreesToRadians), 1, 0, 0};
        t = skew * t;
    }
    if (rotation_ != 0) t = AffineTransform::rotationDegrees(rotation_) * t;
    // The anchor is carried through scale, skew and rotation first, because it is the transformed
    // anchor that has to land on the position. At scale 2 an anchor at 50 points moves to 100, so
    // position x 10 gives tx = -90.
    const Vec2 anchorOffset = t.applyToVector(anchorInPoints);
    t.tx = translate.x - anchorOffset.x;
    t.ty = translate.y - anchorOffset.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent is multiplied on the left, so a point goes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the origin corner: with the anchor at (50, 25), a point
    // at (60, 25) in the node becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's coordinates and covers the node's own content size; children
    // that stick out of it do not widen it.
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort above: children with negative z come first and are drawn behind the node,
    // those from 0 up in front of it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    drawWithGlobalZ(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::drawWithGlobalZ(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The value is put back after the node's own draw, so a global z applies to that node alone
    // and is not inherited by its children.
    const float outer = renderer.getGlobalZ();
    renderer.setGlobalZ(globalZOrder_);
    draw(renderer, nodeToWorld);
    renderer.setGlobalZ(outer);
}

void Node::draw(Renderer&, const AffineTransform&) {}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action starts paused, and the resume() in onEnter() sets
    // it going.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The action is looked up by itself, not by target, so this also stops one that runs on
    // another node.
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(const SchedulerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // As with actions, a timer set on a node that is not running starts paused until the node
    // enters. The other overloads all end up here.
    Director::getInstance().getScheduler().schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerCallback& callback, const std::string& key) {
    schedule(callback, 0, key);
}

void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isVisibleWithAncestors() const {
    // Agrees with visit(), which does not descend below an invisible node: one hidden ancestor is
    // enough for false.
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a bare this, so it depends on leaveEngine() unscheduling it before the
    // node is gone.
    schedule([this](float dt) { update(dt); }, 0, Scheduler::REPEAT_FOREVER, 0, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

// Affects this node alone. A whole subtree pauses on leaving because onExit() reaches each child,
// which then pauses itself.
void Node::pause() {
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    director.getEventDispatcher().pauseEventListenersForTarget(this);
}

// onEnter() calls this too, so a pause made by hand before the node enters does not last beyond
// that.
void Node::resume() {
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    director.getEventDispatcher().resumeEventListenersForTarget(this);
}

}  // namespace eng
