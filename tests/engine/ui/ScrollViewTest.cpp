/*
 * Checks how a ScrollView shares touches with its children and moves its inner container. A touch
 * on a child goes to that child until the drag passes a threshold along the scroll axis; then the
 * view cancels the child and scrolls. Jumps, timed scrolls and drags all move the inner container,
 * whose position is held between showing the start and the end of the content. Both listeners
 * write to vectors in the fixture, which the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

using Type = Widget::TouchEventType;
using ScrollEvent = ScrollView::EventType;

// A 400 x 200 horizontal window at (100, 100) onto a 1200 x 200 strip, with a 120 x 60 button
// centred at (150, 100) of the strip.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setContentSize({400, 200});
        view->setInnerContainerSize({1200, 200});
        view->setPosition(100, 100);
        view->addEventListener([this](Ref*, ScrollEvent type) { scrollEvents.push_back(type); });
        ui.scene()->addChild(view);

        child = Button::create("btn_normal.png", "btn_pressed.png");
        child->setPosition(150, 100);
        child->addTouchEventListener([this](Ref*, Type type) { childEvents.push_back(type); });
        // On screen the button is centred at (100 + 150, 100 + 100) = (250, 200) and covers x 190
        // to 310 and y 170 to 230 until the view scrolls.
        view->addChild(child);
    }

    size_t countScrollEvents(ScrollEvent type) const {
        return static_cast<size_t>(std::count(scrollEvents.begin(), scrollEvents.end(), type));
    }

    testing::UiTestStage ui;
    testing::UiDataRoot data;
    ScrollView* view = nullptr;
    Button* child = nullptr;
    std::vector<Type> childEvents;
    std::vector<ScrollEvent> scrollEvents;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    // The view's child methods act on the inner container, so the count is 1 and the container
    // itself is not among the children.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildren().front(), child);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, DragOverAChildScrollsAndCancelsTheChild) {
    // Ten moves of 10 units: the first stays within the threshold and reaches the child, the
    // second starts the scroll, and the scroll takes each move's step from then on.
    ui.stage().drag({250, 200}, {150, 200}, 10);
    EXPECT_EQ(childEvents, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_FALSE(child->getRendererClicked()->isVisible());
    // Nine of the ten moves scroll by 10 each. The first one is not made up for later, so the
    // strip stops at -90, not -100.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -90);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_EQ(countScrollEvents(ScrollEvent::SCROLLING), 9u);
}

TEST_F(ScrollViewTest, SmallWobbleStillTapsTheChild) {
    // The whole drag is only 8 units, below the threshold, so the child gets its ENDED and the
    // view reports nothing.
    ui.stage().drag({250, 200}, {242, 200}, 4);
    EXPECT_EQ(childEvents.back(), Type::ENDED);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    EXPECT_TRUE(scrollEvents.empty());
}

TEST_F(ScrollViewTest, DragAcrossTheScrollAxisDoesNotScroll) {
    // The 20 units run along y, which a horizontal view does not count. The finger lifts at y 180,
    // still on the button, so the touch ends as a tap.
    ui.stage().drag({250, 200}, {250, 180}, 2);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    EXPECT_EQ(childEvents.back(), Type::ENDED);
}

TEST_F(ScrollViewTest, DragOnTheBackgroundScrollsAndStopsAtTheEnds) {
    // (450, 150) is inside the window but right of the button. Dragging to the right at the start
    // has nowhere to go, so neither the position nor the event list changes.
    ui.stage().drag({450, 150}, {470, 150}, 4);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    EXPECT_TRUE(scrollEvents.empty());

    // A drag that starts on the scroll view itself moves it by whole steps once past the threshold.
    ui.stage().drag({450, 150}, {150, 150}, 6);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -300);
    // Nine moves of 100 from -300 would reach -1200, but the limit is 400 - 1200 = -800. It is
    // reached on the fifth move, and the four moves after it must not report the end again.
    ui.stage().drag({450, 150}, {-450, 150}, 9);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
    EXPECT_EQ(countScrollEvents(ScrollEvent::SCROLL_TO_RIGHT), 1u);
    EXPECT_TRUE(childEvents.empty());
}

TEST_F(ScrollViewTest, TouchEnabledOffLetsTheChildKeepItsTouch) {
    view->setTouchEnabled(false);
    // With touch off the view does not take over the drag, so the child sees all ten moves. The
    // release at x 150 is left of its edge at 190, hence CANCELED.
    ui.stage().drag({250, 200}, {150, 200}, 10);
    EXPECT_EQ(childEvents.back(), Type::CANCELED);
    EXPECT_EQ(std::count(childEvents.begin(), childEvents.end(), Type::MOVED), 10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, ChildOutsideTheWindowCannotBeHit) {
    // The button is now at x 950 on screen, past the window's right edge at 500, so the view must
    // keep the tap from it even though the point is on it.
    child->setPosition(850, 100);
    ui.stage().tap({950, 200});
    EXPECT_TRUE(childEvents.empty());
    view->jumpToPercentHorizontal(100);
    // The child now shows at 100 + 850 - 800 = 150 on the screen's x axis.
    ui.stage().tap({150, 200});
    EXPECT_EQ(childEvents, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(ScrollViewTest, HorizontalJumpGoesToThePercentAtOnce) {
    view->jumpToPercentHorizontal(50);
    // The strip can travel 1200 - 400 = 800, so 50 percent is -400. Percentages beyond 0 to 100
    // are held to the ends.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(countScrollEvents(ScrollEvent::SCROLLING), 1u);
    view->jumpToPercentHorizontal(150);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
    view->jumpToPercentHorizontal(-5);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, TimedScrollGlidesToThePercent) {
    view->jumpToPercentHorizontal(50);
    view->scrollToPercentHorizontal(100, 1.0f, false);
    EXPECT_TRUE(view->isAutoScrolling());
    // Sixty steps make up the one-second scroll. After 30 the strip is halfway from -400 to -800,
    // because without attenuation the speed is constant.
    ui.stage().step(30);
    EXPECT_NEAR(view->getInnerContainerPosition().x, -600, 0.5);
    ui.stage().step(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(countScrollEvents(ScrollEvent::SCROLL_TO_RIGHT), 1u);
}

TEST_F(ScrollViewTest, AttenuatedScrollCoversMostOfTheWayInTheFirstHalf) {
    view->scrollToPercentHorizontal(100, 1.0f, true);
    ui.stage().step(30);
    // The remaining distance shrinks with the cube of the remaining time: at half time 1 - 0.5 *
    // 0.5 * 0.5 = 0.875 of the way is done, which is -700.
    EXPECT_NEAR(view->getInnerContainerPosition().x, -800 * 0.875, 0.5);
    ui.stage().step(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
}

TEST_F(ScrollViewTest, TouchStopsATimedScroll) {
    view->scrollToPercentHorizontal(100, 1.0f, false);
    ui.stage().step(30);
    // Touching down is enough to end the scroll. The ten steps with the finger held would move the
    // strip on if it were still running.
    ui.stage().touchDown({450, 150});
    const float stoppedAt = view->getInnerContainerPosition().x;
    ui.stage().step(10);
    ui.stage().touchUp({450, 150});
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, stoppedAt);
}

TEST_F(ScrollViewTest, LeftAndTopScrollsReturnToTheStart) {
    // Starts from the far end, so the scroll has the full 800 to cover and its arrival at 0 is
    // reported once.
    view->jumpToPercentHorizontal(100);
    view->scrollToLeft(0.5f, true);
    ui.stage().advance(0.5);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    EXPECT_EQ(countScrollEvents(ScrollEvent::SCROLL_TO_LEFT), 1u);
}

TEST(ScrollViewVertical, PercentZeroShowsTheTopOfTheContent) {
    testing::UiTestStage ui;
    ScrollView* view = ScrollView::create();
    view->setContentSize({200, 400});
    view->setInnerContainerSize({200, 1000});
    // y grows upwards and the container's origin is its bottom edge, so the top shows at 400 -
    // 1000 = -600. 100 percent is y 0, and 25 percent is -600 + 150 = -450.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600);

    view->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -450);

    // The jumps above work on a view outside the scene, but a timed scroll advances with the
    // stage's steps, so the view is added first.
    ui.scene()->addChild(view);
    view->scrollToTop(0.5f, false);
    ui.stage().advance(0.5);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600);
}

TEST(ScrollViewVertical, InnerContainerIsNeverSmallerThanTheWindow) {
    testing::UiTestStage ui;
    ScrollView* view = ScrollView::create();
    view->setContentSize({200, 400});
    view->setInnerContainerSize({100, 100});
    // Both sides are raised to the window's 200 x 400. That leaves no distance to scroll, so the
    // container rests at (0, 0).
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 400));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace eng::ui
