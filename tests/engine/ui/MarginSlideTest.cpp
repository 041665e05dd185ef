/*
 * Checks that a slide animation and the layout margins agree on where a widget ends. A slide sets
 * a start margin, moves the widget by the difference, and sets the end margin from a callback once
 * the move is done. If the move and the two margins disagreed, the next layout pass would make the
 * widget jump.
 */
#include <gtest/gtest.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

constexpr float kWidth = 80;

// A slide as the screens do it: the margin where the slide starts, a move by the difference,
// then the margin where it ends.
struct SlideCase {
    const char* what;
    HorizontalPin pin;
    Margin home;
    Margin start;
    Margin end;
    Vec2 move;
};

// The move must equal the end position less the start position. For the first slide the centre
// goes from -80 + 40 = -40 to 12 + 40 = 52, a move of 92 = 12 + kWidth. From the right the sign
// flips, because a larger right margin means a smaller x.
const SlideCase kSlides[] = {
    {"in from the left",
     HorizontalPin::LEFT,
     {12, 12, 0, 0},
     {-kWidth, 12, 0, 0},
     {12, 12, 0, 0},
     {12 + kWidth, 0}},
    {"in from the right",
     HorizontalPin::RIGHT,
     {0, 12, 12, 0},
     {0, 12, -kWidth, 0},
     {0, 12, 12, 0},
     {-(12 + kWidth), 0}},
    {"out to the left",
     HorizontalPin::LEFT,
     {12, 12, 0, 0},
     {12, 12, 0, 0},
     {-(kWidth + 20), 12, 0, 0},
     {-(12 + kWidth + 20), 0}},
};

class MarginSlideTest : public ::testing::TestWithParam<Size> {};

TEST_P(MarginSlideTest, LayoutPassAfterASlideKeepsTheWidgetWhereTheSlideLeftIt) {
    testing::UiTestStage ui(GetParam(), true);
    Layout* root = Layout::create();
    root->setContentSize(ui.visibleSize());
    ui.scene()->addChild(root);

    for (const SlideCase& slide : kSlides) {
        SCOPED_TRACE(slide.what);
        Widget* widget = Widget::create();
        widget->setContentSize({kWidth, 60});
        widget->setPinnedEdges(slide.pin, VerticalPin::TOP);
        widget->setLayoutMargin(slide.home);
        root->addChild(widget);
        ui.stage().step();

        widget->setLayoutMargin(slide.start);
        // Setting the margin has already placed the widget, so this is the true start of the
        // slide.
        const Vec2 startPosition = widget->getPosition();
        const Margin end = slide.end;
        widget->runAction(
            Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, slide.move)),
                             CallFunc::create([widget, end] { widget->setLayoutMargin(end); })));
        // The first step after runAction must leave the widget at its start, so the full half
        // second is still to run.
        ui.stage().step();
        EXPECT_EQ(widget->getPosition(), startPosition);

        ui.stage().advance(0.5);
        const Vec2 slideEnd = startPosition + slide.move;
        EXPECT_NEAR(widget->getPositionX(), slideEnd.x, 1e-3);
        // This pass places the widget from the end margin alone, so it shows whether the callback
        // ran and whether its margin fits the move.
        root->requestDoLayout();
        ui.stage().step();
        EXPECT_NEAR(widget->getPositionX(), slideEnd.x, 1e-3);
        EXPECT_FLOAT_EQ(widget->getPositionY(), ui.visibleSize().height - 12 - 30);
        widget->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, MarginSlideTest, ::testing::Values(Size{640, 960}, Size{768, 1024}));

TEST(MarginSlide, SlideStartsJustOutsideTheEdge) {
    testing::UiTestStage ui({768, 1024}, true);
    Layout* root = Layout::create();
    root->setContentSize(ui.visibleSize());
    ui.scene()->addChild(root);
    Widget* widget = Widget::create();
    widget->setContentSize({kWidth, 60});
    widget->setPinnedEdges(HorizontalPin::RIGHT, VerticalPin::TOP);
    root->addChild(widget);
    widget->setLayoutMargin({0, 12, -kWidth, 0});
    ui.stage().step();
    // The centre lies at 720 + 80 - 40 = 760, so the left edge is at 720, exactly the visible
    // width.
    EXPECT_FLOAT_EQ(widget->getBoundingBox().getMinX(), ui.visibleSize().width);
}

}  // namespace
}  // namespace eng::ui
