/*
 * Moves one inner container behind a clipping rectangle. Drags, jumps and timed glides each work
 * out a target and hand it to moveContainerTo, which sets the position and fires the events.
 * Positions run from a low value, zero or negative, up to 0 on each axis: x 0 is the left end, but
 * y 0 is the bottom end because y grows upwards. Touches arrive at trackTouch from the view's own
 * handlers and, through interceptTouchEvent, from widgets inside it; a touch that starts tracking
 * ends a running glide.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"

namespace eng::ui {
namespace {

const std::string kAutoScrollKey = "ScrollView.autoScroll";

float clampPercent(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}

// Fast at first, slowing to rest at the target.
float attenuate(float t) {
    // At half the time this gives 1 - 0.125 = 0.875 of the way; 0 and 1 map to themselves, so both
    // ends of the glide are exact.
    return 1 - std::pow(1 - t, 3.0f);
}

}  // namespace

ScrollView* ScrollView::create() {
    return eng::create<ScrollView>();
}

bool ScrollView::init() {
    Layout::init();
    inner_ = Layout::create();
    // The qualified call is needed: this class's own addChild forwards to inner_ and would add the
    // container to itself.
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The other methods use inner_ without a null check, so the container itself cannot be removed
    // here.
    if (child == inner_) return;
    inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const {
    return inner_->getChildren();
}

size_t ScrollView::getChildrenCount() const {
    return inner_->getChildrenCount();
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

void ScrollView::removeChildByTag(int tag, bool cleanup) {
    inner_->removeChildByTag(tag, cleanup);
}

void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // inner_ is null until init has made it. Passing the container its own size grows it where the
    // view has become larger and clamps its position again; it never shrinks here.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size fitted{std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)};
    const Vec2& position = inner_->getPosition();
    // Needs the old height, so it comes before the resize. At y -100 and height 300 the top edge
    // is at 200; growing to 400 gives y -200, which keeps the top at 200 and adds the room below.
    const float topKept = position.y + inner_->getContentSize().height - fitted.height;
    inner_->setContentSize(fitted);
    // The clamp reads the container's new size, so it has to follow the resize. Setting the
    // position directly means that this move fires no scroll events.
    inner_->setPosition(clampContainerPosition({position.x, topKept}));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveContainerTo(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

Vec2 ScrollView::minContainerPosition() const {
    const Size& innerSize = inner_->getContentSize();
    // A view 100 wide over a container 300 wide gives -200. Capping at 0 keeps the low bound from
    // passing the high one, which std::clamp requires.
    return {std::min(0.0f, contentSize_.width - innerSize.width),
            std::min(0.0f, contentSize_.height - innerSize.height)};
}

Vec2 ScrollView::clampContainerPosition(const Vec2& position) const {
    const Vec2 low = minContainerPosition();
    return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

Vec2 ScrollView::percentPosition(float horizontalPercent, float verticalPercent) const {
    const Vec2 low = minContainerPosition();
    // The vertical percent counts down from the top, so it runs against y. With a low of -200 on
    // both axes, 25 percent gives x -50 but y -150, and 100 percent gives x -200 but y 0.
    return {low.x * clampPercent(horizontalPercent) / 100, low.y * (1 - clampPercent(verticalPercent) / 100)};
}

// Does not clamp, so a caller that must stay within the ends clamps first. A move to the current
// position is silent.
void ScrollView::moveContainerTo(const Vec2& position) {
    // A copy, because fireEndEvents compares the place before the move with the one after it.
    const Vec2 before = inner_->getPosition();
    if (position == before) return;
    inner_->setPosition(position);
    fireEvent(EventType::SCROLLING);
    fireEndEvents(before, position);
}

// An end is reported by the move that arrives there, not while the container rests on it. With
// low.y at -200, going from -150 to -200 fires SCROLL_TO_TOP; a later sideways move at y -200 does
// not fire it again.
void ScrollView::fireEndEvents(const Vec2& before, const Vec2& after) {
    const Vec2 low = minContainerPosition();
    const bool horizontal = direction_ != Direction::VERTICAL;
    const bool vertical = direction_ != Direction::HORIZONTAL;
    if (horizontal && after.x >= 0 && before.x < 0) fireEvent(EventType::SCROLL_TO_LEFT);
    if (horizontal && after.x <= low.x && before.x > low.x) fireEvent(EventType::SCROLL_TO_RIGHT);
    if (vertical && after.y <= low.y && before.y > low.y) fireEvent(EventType::SCROLL_TO_TOP);
    if (vertical && after.y >= 0 && before.y < 0) fireEvent(EventType::SCROLL_TO_BOTTOM);
}

void ScrollView::fireEvent(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    moveContainerTo({percentPosition(percent, 0).x, inner_->getPositionY()});
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    moveContainerTo({inner_->getPositionX(), percentPosition(0, percent).y});
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    // The other axis gets its present position as target, so the glide holds it still.
    startAutoScroll({percentPosition(percent, 0).x, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), percentPosition(0, percent).y}, seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0, seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    // A new glide replaces the running one and starts from wherever that one had got to.
    stopAutoScroll();
    // Moving at once for zero or negative times also keeps stepAutoScroll from dividing by zero.
    if (seconds <= 0) {
        moveContainerTo(target);
        return;
    }
    autoScrolling_ = true;
    autoScrollAttenuated_ = attenuated;
    autoScrollStart_ = inner_->getPosition();
    autoScrollTarget_ = target;
    autoScrollDuration_ = seconds;
    autoScrollElapsed_ = 0;
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    autoScrollElapsed_ += dt;
    const auto t = static_cast<float>(std::min(1.0, autoScrollElapsed_ / autoScrollDuration_));
    const float progress = autoScrollAttenuated_ ? attenuate(t) : t;
    const Vec2 target = autoScrollTarget_;
    // Each step is worked out from the start point, so rounding does not add up over the frames.
    // The last one takes the target itself, since the end events compare positions exactly.
    const Vec2 position = t >= 1 ? target : Vec2::lerp(autoScrollStart_, target, progress);
    // Stopping comes before the move because a listener called by the move may start another
    // glide, which a later stop would end.
    if (t >= 1) stopAutoScroll();
    moveContainerTo(position);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    // Widget's handlers pass a touch on starting from the parent, so the view has to track its own
    // touches itself.
    trackTouch(TouchEventType::BEGAN, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    trackTouch(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    trackTouch(TouchEventType::ENDED, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    trackTouch(TouchEventType::CANCELED, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The event goes no further up: when scroll views are nested, the inner one keeps the touches
    // of its children to itself.
    trackTouch(type, sender, touch);
}

void ScrollView::trackTouch(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            // A touch forwarded by a child was accepted on that child's state, so the view checks
            // its own here.
            if (isTouchEnabled() && isEnabled() && hitTest(touch->getLocation()))
                beginTracking(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            if (tracking_) dragWith(sender, touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            tracking_ = false;
            dragging_ = false;
            break;
    }
}

void ScrollView::beginTracking(const Vec2& location) {
    stopAutoScroll();
    tracking_ = true;
    dragging_ = false;
    trackStart_ = location;
}

void ScrollView::dragWith(Widget* sender, Touch* touch) {
    if (!dragging_) {
        // Measured from where the touch began, so small moves add up, and along the scrolling axes
        // only. In a vertical view an offset of (30, 8) counts as 8 and stays below the threshold
        // of 10.
        if (distanceAlongScrollAxes(touch->getLocation() - trackStart_) <= kDragThreshold) return;
        dragging_ = true;
        // The view's own touch has to go on, so only another widget is cancelled. It still
        // forwards its moves after that, which keeps the drag running.
        if (sender != this) sender->cancelTouch();
    }
    // Uses the step since the last event, not the whole way from trackStart_, so the container
    // does not jump by the threshold when a drag begins.
    const Vec2 target = inner_->getPosition() + alongScrollAxes(touch->getDelta());
    moveContainerTo(clampContainerPosition(target));
}

Vec2 ScrollView::alongScrollAxes(const Vec2& offset) const {
    switch (direction_) {
        case Direction::HORIZONTAL:
            return {offset.x, 0};
        case Direction::VERTICAL:
            return {0, offset.y};
        case Direction::BOTH:
            break;
    }
    return offset;
}

float ScrollView::distanceAlongScrollAxes(const Vec2& offset) const {
    return alongScrollAxes(offset).length();
}

}  // namespace eng::ui
