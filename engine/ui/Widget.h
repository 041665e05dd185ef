#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutMargin.h"

namespace eng::ui {

class Layout;

// A node that a layout file names and places, and that can take touches. A touch-enabled,
// enabled widget claims a touch that starts inside its box while it and every ancestor are
// visible and the point lies inside every clipping ancestor; it swallows the touch unless told
// otherwise. Its callback then hears began, moved, and ended when the release is inside the
// widget or canceled when it is outside.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchor) override;
    void onEnter() override;

    // Touch.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Runs after the ended callback of a release inside the widget.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // Where the current or last touch began, last moved and ended, in world coordinates.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // A disabled widget takes no touch; disabling also turns the bright state off.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Dimmed widgets show their disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed: a touch that began on the widget is now over it.
    bool isHighlighted() const { return highlighted_; }

    // The hit rule above, for a point in world coordinates.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Layout margin and the edges it is kept from. A change puts the widget in its place at once
    // when its parent is a layout, and marks the parent to lay out all its children on its next
    // visit.
    void setLayoutMargin(const Margin& margin);
    const Margin& getLayoutMargin() const { return margin_; }
    void setPinnedEdges(HorizontalPin horizontal, VerticalPin vertical);
    HorizontalPin getHorizontalPin() const { return horizontalPin_; }
    VerticalPin getVerticalPin() const { return verticalPin_; }

    // This widget or the first widget of that name below it, depth first in child order.
    Widget* seekWidgetByName(const std::string& name);

    // A scrolling ancestor took the touch: the callback hears canceled and nothing more of it.
    void cancelTouch();

protected:
    Widget() = default;
    friend struct eng::Creation;

    // Called on the nearest widget ancestor, and on up, with each stage of a touch that a
    // descendant (`sender`) holds; a scroll view uses it to turn a drag into a scroll.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType type, Touch* touch);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A release inside the widget: the ended callback, then the click callback.
    virtual void releaseUpEvent();
    void fireTouchEvent(TouchEventType type);

    // Look changes for subclasses that show pictures per state.
    virtual void onPressStateChanged() {}
    virtual void onBrightStateChanged() {}

    Widget* getWidgetParent() const;
    Layout* getLayoutParent() const;

private:
    enum class TouchState { IDLE, TRACKING, CANCELED };

    void registerTouchListener();
    void unregisterTouchListener();
    void setHighlighted(bool highlighted);
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    void notifyParentOfGeometry();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    TouchState touchState_ = TouchState::IDLE;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;

    Margin margin_;
    HorizontalPin horizontalPin_ = HorizontalPin::NONE;
    VerticalPin verticalPin_ = VerticalPin::NONE;
};

}  // namespace eng::ui
