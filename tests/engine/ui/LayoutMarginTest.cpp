/*
 * Checks where pinned widgets end up inside a Layout, and when the layout places them again.
 * makeChild builds the same 100 x 50 widget for each placement test, and kPinCases pairs the pins
 * with the centre they should give. Placement is reached either by calling doLayout directly or by
 * stepping the stage with the layout in the scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

struct PinCase {
    HorizontalPin horizontal;
    VerticalPin vertical;
    // Expected centre of a 100 x 50 widget with margin (12, 20, 30, 40) in a layout of size w x h.
    float (*x)(float w);
    float (*y)(float h);
};

// With a 640 x 960 layout, RIGHT gives x 640 - 30 - 50 = 560, and CENTER gives 320 + 12 - 30 = 302
// across and 480 + 40 - 20 = 500 up. The lambdas capture nothing, which is what lets them convert
// to plain function pointers.
const PinCase kPinCases[] = {
    {HorizontalPin::LEFT, VerticalPin::TOP, [](float) { return 12 + 50.0f; },
     [](float h) { return h - 20 - 25; }},
    {HorizontalPin::RIGHT, VerticalPin::BOTTOM, [](float w) { return w - 30 - 50; },
     [](float) { return 40 + 25.0f; }},
    {HorizontalPin::CENTER, VerticalPin::CENTER, [](float w) { return w / 2 + 12 - 30; },
     [](float h) { return h / 2 + 40 - 20; }},
    {HorizontalPin::NONE, VerticalPin::NONE, [](float) { return 5.0f; }, [](float) { return 6.0f; }},
};

const Margin kMargin{12, 20, 30, 40};

Widget* makeChild(HorizontalPin horizontal, VerticalPin vertical) {
    Widget* child = Widget::create();
    child->setContentSize({100, 50});
    // An axis pinned NONE keeps this position, so it must match the 5 and 6 in the last entry of
    // kPinCases.
    child->setPosition(5, 6);
    child->setLayoutMargin(kMargin);
    child->setPinnedEdges(horizontal, vertical);
    return child;
}

class LayoutMarginTest : public ::testing::TestWithParam<Size> {};

TEST_P(LayoutMarginTest, PinnedEdgesKeepTheirDistanceFromTheVisibleEdges) {
    testing::UiTestStage ui(GetParam(), true);
    const Size visible = ui.visibleSize();
    Layout* root = Layout::create();
    root->setContentSize(visible);
    ui.scene()->addChild(root);
    for (const PinCase& c : kPinCases) root->addChild(makeChild(c.horizontal, c.vertical));

    ui.stage().step();
    // Children are matched to cases by index, so they must be added in table order.
    for (size_t i = 0; i < std::size(kPinCases); ++i) {
        SCOPED_TRACE(i);
        const Node* child = root->getChildren()[i];
        EXPECT_FLOAT_EQ(child->getPositionX(), kPinCases[i].x(visible.width));
        EXPECT_FLOAT_EQ(child->getPositionY(), kPinCases[i].y(visible.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutMarginTest, ::testing::Values(Size{640, 960}, Size{768, 1024}));

TEST(LayoutMarginVisibleSize, TallerFrameWidensTheVisibleArea) {
    testing::UiTestStage ui({768, 1024});
    // The height stays at 960, so the width becomes 768 * 960 / 1024 = 720.
    EXPECT_FLOAT_EQ(ui.visibleSize().width, 720);
    EXPECT_FLOAT_EQ(ui.visibleSize().height, 960);
}

TEST(LayoutMarginPlacement, AnchorDecidesWhichPointTheMarginMeasuresFrom) {
    testing::UiTestStage ui;
    Layout* root = Layout::create();
    root->setContentSize({600, 900});
    Widget* child = makeChild(HorizontalPin::RIGHT, VerticalPin::TOP);
    // The margin still holds the widget's right edge 30 from the layout's, so with the anchor on
    // the left x is 470, where a centred anchor would give 520.
    child->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    root->addChild(child);
    root->doLayout();
    EXPECT_EQ(child->getPosition(), Vec2(600 - 30 - 100, 900 - 20 - 50));
}

TEST(LayoutMarginPlacement, MarginChangePlacesTheWidgetAndMarksTheParent) {
    testing::UiTestStage ui;
    Layout* root = Layout::create();
    root->setContentSize({600, 900});
    Widget* child = makeChild(HorizontalPin::LEFT, VerticalPin::TOP);
    root->addChild(child);
    root->doLayout();
    EXPECT_FALSE(root->isLayoutDirty());

    // The new margin moves the widget without a layout pass: -100 + 50 = -50.
    child->setLayoutMargin({-100, 20, 0, 0});
    EXPECT_FLOAT_EQ(child->getPositionX(), -50);
    EXPECT_TRUE(root->isLayoutDirty());
}

TEST(LayoutMarginPlacement, ResizedLayoutReplacesItsChildrenOnTheNextVisit) {
    testing::UiTestStage ui({640, 960}, true);
    Layout* root = Layout::create();
    root->setContentSize({600, 900});
    ui.scene()->addChild(root);
    Widget* child = makeChild(HorizontalPin::RIGHT, VerticalPin::BOTTOM);
    root->addChild(child);
    ui.stage().step();
    EXPECT_FLOAT_EQ(child->getPositionX(), 600 - 30 - 50);

    root->setContentSize({500, 900});
    // Resizing alone moves nothing: the child stays at 520 until the next step brings it to 420.
    EXPECT_FLOAT_EQ(child->getPositionX(), 600 - 30 - 50);
    ui.stage().step();
    EXPECT_FLOAT_EQ(child->getPositionX(), 500 - 30 - 50);
}

TEST(LayoutMarginPlacement, MovedPinnedWidgetStaysUntilTheNextLayoutPass) {
    testing::UiTestStage ui({640, 960}, true);
    Layout* root = Layout::create();
    root->setContentSize({600, 900});
    ui.scene()->addChild(root);
    Widget* child = makeChild(HorizontalPin::LEFT, VerticalPin::NONE);
    root->addChild(child);
    ui.stage().step();

    child->setPositionX(300);
    // Moving the child does not request a layout, so this step leaves it at 300. The explicit
    // request below puts it back at 12 + 50 = 62.
    ui.stage().step();
    EXPECT_FLOAT_EQ(child->getPositionX(), 300);
    root->requestDoLayout();
    ui.stage().step();
    EXPECT_FLOAT_EQ(child->getPositionX(), 62);
}

}  // namespace
}  // namespace eng::ui
