/*
 * Sends touches through the stage and checks what a touch-enabled widget reports back. The fixture
 * puts one target on a full-size root, and the listener installed by addTarget appends each event
 * type to a shared vector, which tests compare as a complete sequence. Around that path the cases
 * vary the release point, the widget's state, what lies in front or behind, clipping and
 * transforms, and changes to the tree such as removal during a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

using Type = Widget::TouchEventType;

class WidgetTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Layout::create();
        root->setContentSize(ui.visibleSize());
        ui.scene()->addChild(root);
        // Centred at (200, 300) with a size of 100 x 100, the widget covers 150..250 by 250..350;
        // the touch points in the tests are chosen against this box.
        widget = addTarget(root, {200, 300});
    }

    // A 100 x 100 touch-enabled widget centred on `centre` that records what it hears.
    Widget* addTarget(Node* parent, const Vec2& centre) {
        Widget* target = Widget::create();
        target->setContentSize({100, 100});
        target->setPosition(centre);
        target->setTouchEnabled(true);
        // Targets made here all write to the same vector without naming themselves. A later
        // addTouchEventListener call replaces this listener, which is how a test with two targets
        // tells them apart.
        target->addTouchEventListener([this](Ref*, Type type) { events.push_back(type); });
        parent->addChild(target);
        return target;
    }

    testing::UiTestStage ui;
    Layout* root = nullptr;
    Widget* widget = nullptr;
    std::vector<Type> events;
};

// Pins the numeric values, since the other tests use the names and would not notice reordered
// enumerators.
TEST_F(WidgetTouchTest, TouchTypesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Type::BEGAN), 0);
    EXPECT_EQ(static_cast<int>(Type::MOVED), 1);
    EXPECT_EQ(static_cast<int>(Type::ENDED), 2);
    EXPECT_EQ(static_cast<int>(Type::CANCELED), 3);
}

TEST_F(WidgetTouchTest, ReleaseInsideEndsAndClicks) {
    int clicks = 0;
    widget->addClickEventListener([&clicks](Ref*) { ++clicks; });
    ui.stage().touchDown({210, 310});
    ui.stage().touchMove({220, 320});
    ui.stage().touchUp({220, 320});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    // The began position stays at the first contact and does not follow the move.
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(210, 310));
    EXPECT_EQ(widget->getTouchEndPosition(), Vec2(220, 320));
}

TEST_F(WidgetTouchTest, ReleaseOutsideCancelsWithoutClick) {
    int clicks = 0;
    widget->addClickEventListener([&clicks](Ref*) { ++clicks; });
    ui.stage().touchDown({200, 300});
    // x = 400 is outside 150..250. The widget still hears the move because it took the touch at
    // the start, but it loses its highlight, and the release then counts as CANCELED instead of
    // ENDED.
    ui.stage().touchMove({400, 300});
    EXPECT_FALSE(widget->isHighlighted());
    ui.stage().touchUp({400, 300});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, DispatcherCancelReachesTheCallback) {
    ui.stage().touchDown({200, 300});
    ui.stage().touchCancel();
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
}

TEST_F(WidgetTouchTest, WidgetsThatMayNotTakeTheTouchLetItPass) {
    struct Case {
        const char* what;
        void (*prepare)(Widget*, Layout*);
    };
    const Case cases[] = {
        {"disabled", [](Widget* w, Layout*) { w->setEnabled(false); }},
        {"touch disabled", [](Widget* w, Layout*) { w->setTouchEnabled(false); }},
        {"hidden", [](Widget* w, Layout*) { w->setVisible(false); }},
        {"hidden ancestor", [](Widget*, Layout* root) { root->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* behind = Widget::create();
        behind->setContentSize(root->getContentSize());
        behind->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        behind->setTouchEnabled(true);
        bool behindTouched = false;
        behind->addTouchEventListener([&behindTouched](Ref*, Type) { behindTouched = true; });
        // Order -1 places this widget below root, so it hears the tap only if the target lets it
        // through. Its bottom-left anchor makes it cover the same area as root from the origin.
        ui.scene()->addChild(behind, -1);

        c.prepare(widget, root);
        events.clear();
        ui.stage().tap({200, 300});
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(behindTouched);

        // The listener refers to this iteration's behindTouched, so the widget must leave the
        // scene before that variable goes out of scope.
        behind->removeFromParent();
        // Undoes the changes of all four cases whichever one ran, so that the next case differs
        // from the normal state in one respect only.
        root->setVisible(true);
        widget->setVisible(true);
        widget->setEnabled(true);
        widget->setTouchEnabled(true);
    }
}

TEST_F(WidgetTouchTest, DisablingAlsoDims) {
    widget->setEnabled(false);
    EXPECT_FALSE(widget->isBright());
    widget->setEnabled(true);
    EXPECT_TRUE(widget->isBright());
}

TEST_F(WidgetTouchTest, FrontWidgetSwallowsUnlessToldOtherwise) {
    Widget* front = addTarget(root, {220, 300});
    std::vector<Type> frontEvents;
    front->addTouchEventListener([&frontEvents](Ref*, Type type) { frontEvents.push_back(type); });

    // The front widget covers x from 170 to 270 and the other 150 to 250, so x = 210 hits both.
    ui.stage().tap({210, 300});
    EXPECT_EQ(frontEvents, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    EXPECT_TRUE(events.empty());

    front->setSwallowTouches(false);
    ui.stage().tap({210, 300});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(WidgetTouchTest, ClippingAncestorLimitsTheHitArea) {
    Layout* panel = Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition(400, 400);
    panel->setClippingEnabled(true);
    root->addChild(panel);
    // Half of the child lies outside the panel's box: (430..530, 430..530) against (400..500).
    Widget* child = addTarget(panel, {80, 80});

    // (450, 450) lies in both boxes; (520, 520) lies in the child's but past the panel's edge at
    // 500, so it counts only once clipping is off.
    EXPECT_TRUE(child->hitTest({450, 450}));
    EXPECT_FALSE(child->hitTest({520, 520}));
    panel->setClippingEnabled(false);
    EXPECT_TRUE(child->hitTest({520, 520}));
}

TEST_F(WidgetTouchTest, HitTestFollowsTransforms) {
    // At scale 2 the box is 100..300 by 200..400 and holds (290, 390); at scale 1 it ends at (250,
    // 350). Moving the root by 100 each way shifts it to 250..350 by 350..450, which holds the
    // point again.
    widget->setScale(2);
    EXPECT_TRUE(widget->hitTest({290, 390}));
    widget->setScale(1);
    EXPECT_FALSE(widget->hitTest({290, 390}));
    root->setPosition(100, 100);
    EXPECT_TRUE(widget->hitTest({290, 390}));
}

TEST_F(WidgetTouchTest, CallbackMayRemoveTheWidget) {
    // Takes the widget out of the tree while its own ENDED event is still being delivered.
    widget->addTouchEventListener([](Ref* sender, Type type) {
        if (type == Type::ENDED) static_cast<Node*>(sender)->removeFromParent();
    });
    ui.stage().tap({200, 300});
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(WidgetTouchTest, ReaddedWidgetTakesTouchesAgain) {
    // The parent's reference may be the last one, so this extra one keeps the widget alive until
    // root holds it again.
    widget->retain();
    widget->removeFromParent();
    root->addChild(widget);
    widget->release();
    ui.stage().tap({200, 300});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

}  // namespace
}  // namespace eng::ui
