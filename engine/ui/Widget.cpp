/*
 * Turns touches into presses, moves and clicks, and tells the enclosing layout when a widget's
 * geometry changes. A touch goes from the registered listener to the onTouch methods, which offer
 * it to the widget's ancestors first and then, if touchState_ is still TRACKING, to its own
 * callbacks. An ancestor takes a touch over by calling cancelTouch; the widget then keeps
 * forwarding that touch but no longer reports it. Size, anchor, margin and pin changes all pass
 * through notifyParentOfGeometry.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

Widget* Widget::create() {
    return eng::create<Widget>();
}

bool Widget::init() {
    // Pictures and labels inside a widget fade and tint with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    notifyParentOfGeometry();
}

void Widget::setAnchorPoint(const Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    notifyParentOfGeometry();
}

void Widget::onEnter() {
    // A removal with cleanup drops the listener; a widget that comes back takes touches again.
    if (touchEnabled_ && (!touchListener_ || !touchListener_->isRegistered())) registerTouchListener();
    Node::onEnter();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
    }
}

void Widget::registerTouchListener() {
    // Dropping an earlier listener first keeps the widget from handling one touch twice.
    unregisterTouchListener();
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches_);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

void Widget::unregisterTouchListener() {
    if (!touchListener_) return;
    Director::getInstance().getEventDispatcher().removeEventListener(touchListener_);
    touchListener_.reset();
    // Without a listener no handler is left to end a press in progress, so the state and the
    // highlight are cleared here.
    touchState_ = TouchState::IDLE;
    setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    // The touch listener stays registered; onTouchBegan turns new touches down while the widget is
    // disabled.
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    onBrightStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!isVisibleWithAncestors()) return false;
    // Testing in the widget's own space takes its position, scale and rotation into account. The
    // clipping test below works in world space instead.
    const Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) return false;
    return isInsideClippingAncestors(worldPoint);
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    // Goes all the way up, past plain nodes, because a point must lie inside every clipping layout
    // above the widget, not just the nearest.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->getClippingRect().containsPoint(worldPoint))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !enabled_ || !hitTest(touch->getLocation())) return false;
    touchBeganPosition_ = touchMovePosition_ = touch->getLocation();
    touchState_ = TouchState::TRACKING;
    setHighlighted(true);
    // Ancestors and callbacks may remove this widget from the tree; the reference keeps it alive
    // until the method returns.
    RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    // An ancestor may have cancelled the touch during the propagation, and the callback has then
    // already heard CANCELED.
    if (touchState_ == TouchState::TRACKING) fireTouchEvent(TouchEventType::BEGAN);
    // The touch stays claimed even then, so that its later moves still reach the ancestors through
    // this widget.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    RefPtr<Widget> keepAlive(this);
    // Runs before the state check because a ScrollView that has taken the touch over scrolls by
    // these moves.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (touchState_ != TouchState::TRACKING) return;
    // The highlight goes off when the finger slides out of the widget and comes back when it
    // returns.
    setHighlighted(hitTest(touchMovePosition_));
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the propagation, which may cancel, and before the reset below. The callbacks thus
    // find the widget idle, and a cancelTouch made from them does nothing.
    const bool tracking = touchState_ == TouchState::TRACKING;
    touchState_ = TouchState::IDLE;
    setHighlighted(false);
    if (!tracking) return;
    // A release outside the widget is reported as CANCELED and makes no click.
    if (hitTest(touchEndPosition_)) {
        releaseUpEvent();
    } else {
        fireTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    const bool tracking = touchState_ == TouchState::TRACKING;
    touchState_ = TouchState::IDLE;
    setHighlighted(false);
    if (tracking) fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::cancelTouch() {
    // Together with the tracking checks in the touch handlers, this limits a touch to one
    // CANCELED, however often an ancestor cancels it.
    if (touchState_ != TouchState::TRACKING) return;
    touchState_ = TouchState::CANCELED;
    setHighlighted(false);
    RefPtr<Widget> keepAlive(this);
    fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() {
    fireTouchEvent(TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (touchCallback_) touchCallback_(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender is passed on unchanged, so an ancestor several levels up still learns which
    // widget was touched and can cancel it.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::setLayoutMargin(const Margin& margin) {
    margin_ = margin;
    notifyParentOfGeometry();
}

void Widget::setPinnedEdges(HorizontalPin horizontal, VerticalPin vertical) {
    horizontalPin_ = horizontal;
    verticalPin_ = vertical;
    notifyParentOfGeometry();
}

void Widget::notifyParentOfGeometry() {
    Layout* layout = getLayoutParent();
    if (!layout) return;
    // Placing the widget at once keeps a move that starts right after a margin change moving
    // from the new place, whatever the layout pass does meanwhile.
    layout->placeChild(this);
    layout->requestDoLayout();
}

Widget* Widget::seekWidgetByName(const std::string& name) {
    if (name_ == name) return this;
    // Depth first in child order, so of several widgets with the same name the first one met wins.
    // Only widgets are entered: one that sits below a plain node is not found.
    for (Node* child : children_) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* found = widget->seekWidgetByName(name)) return found;
        }
    }
    return nullptr;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

Layout* Widget::getLayoutParent() const {
    // Unlike getWidgetParent this looks no further than the direct parent, so a widget under a
    // plain node has no layout to notify.
    return dynamic_cast<Layout*>(getParent());
}

}  // namespace eng::ui
