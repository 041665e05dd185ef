#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace eng::ui {

// A clipping window onto a larger inner container that a drag, a jump or a timed scroll moves.
// Children added to the scroll view go into the inner container, and the child queries and
// removals reach them there. The container stops at its ends (no bounce). A drag that starts
// on a child widget becomes a scroll once it has gone more than kDragThreshold units along a
// scrolling axis; the child then hears canceled and nothing more of that touch.
class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    // SCROLLING comes with every move of the container; an end event when a move reaches that end.
    enum class EventType { SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDragThreshold = 10;

    static ScrollView* create();
    bool init() override;

    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Not virtual: through a Node* the inner container is the one child. Helper::childrenOf
    // gives these children whatever the pointer's type.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);

    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    Layout* getInnerContainer() const { return inner_; }
    // At least the scroll view's own size; the top edge of the content stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Places the container as given, even beyond its ends.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Percent 0 is the left (top) end, 100 the right (bottom) end; values outside are clamped.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    // Glides there over `seconds`; `attenuated` slows down towards the end.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

protected:
    ScrollView() = default;
    friend struct eng::Creation;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void trackTouch(TouchEventType type, Widget* sender, Touch* touch);
    void beginTracking(const Vec2& location);
    void dragWith(Widget* sender, Touch* touch);
    float distanceAlongScrollAxes(const Vec2& offset) const;
    Vec2 alongScrollAxes(const Vec2& offset) const;

    // The lowest container position: its right and top edges on the view's.
    Vec2 minContainerPosition() const;
    Vec2 clampContainerPosition(const Vec2& position) const;
    Vec2 percentPosition(float horizontalPercent, float verticalPercent) const;
    void moveContainerTo(const Vec2& position);
    void fireEndEvents(const Vec2& before, const Vec2& after);
    void fireEvent(EventType type);

    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void stepAutoScroll(float dt);

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    EventCallback eventCallback_;

    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 trackStart_;

    bool autoScrolling_ = false;
    bool autoScrollAttenuated_ = false;
    Vec2 autoScrollStart_, autoScrollTarget_;
    double autoScrollDuration_ = 0, autoScrollElapsed_ = 0;
};

}  // namespace eng::ui
