/*
 * Checks the bar's layout and movement: sliding in, opening and folding the menu, switching the
 * sound and sliding out. The parameterised tests run at two frame sizes and measure from the edges
 * of the visible area, so one set of expected numbers serves both. Time moves only when a test
 * advances the stage, which allows looks at the middle of an animation as well as its end. Both
 * the world position and the layout margin are compared, because a margin left behind would pull a
 * widget back at the next layout pass. Two further cases load a layout with most widgets absent
 * and the layout from the pack.
 */
#include "Classes/layer/CommonUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "kit/util/CMAudioUtil.h"
#include "tests/game/layer/LayerTestStage.h"
#include "tests/game/layer/NodeSearch.h"

namespace {

using eng::ui::CheckBox;
using eng::ui::Margin;
using eng::ui::Widget;
using gametest::findWidget;

// Converts the lower left and upper right corners to world space and takes their difference as the
// size, so scaling by parents is included. This holds for widgets that are not rotated or
// mirrored. Corners at (12, 847) and (112, 948), for example, give a box 100 wide and 101 high.
eng::Rect worldBox(const Widget* widget) {
    const eng::Size& size = widget->getContentSize();
    const eng::Vec2 low = widget->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = widget->convertToWorldSpace({size.width, size.height});
    return {low, eng::Size(high.x - low.x, high.y - low.y)};
}

class CommonUITest : public ::testing::TestWithParam<eng::Size> {
protected:
    CommonUITest() : ui_(GetParam()) {}

    // Without a parent the bar goes to the stage's own scene. The handler notes the name at ENDED,
    // so a full tap adds one entry to taps_ however many touch stages it sends; all bars of a test
    // share that list.
    CommonUI* addBar(eng::Node* parent = nullptr) {
        CommonUI* bar = CommonUI::create();
        (parent ? parent : ui_.scene())->addChild(bar);
        StudioLayer::setBtnClickCall(bar->getRootWidget(),
                                     [this](eng::Ref* sender, Widget::TouchEventType type) {
                                         if (type == Widget::TouchEventType::ENDED)
                                             taps_.push_back(static_cast<Widget*>(sender)->getName());
                                     });
        return bar;
    }
    static Widget* item(CommonUI* bar, const std::string& name) { return findWidget(bar, name); }
    static CheckBox* menuSwitch(CommonUI* bar) { return findWidget<CheckBox>(bar, "pubic_btn_close"); }
    eng::Size visible() const { return eng::Director::getInstance().getVisibleSize(); }
    // The box's left and top distances from the visible area's left and top edges.
    eng::Vec2 leftTopDistance(const Widget* widget) const {
        const eng::Rect box = worldBox(widget);
        // World y grows upwards while margins count down from the top, so a box whose upper edge
        // is at 948 in a frame 960 high is 12 from the top.
        return {box.getMinX(), visible().height - box.getMaxY()};
    }
    // Longer than the slide-in, which is still under way after 0.25 seconds.
    void settle() { ui_.stage().advance(0.6); }

    gametest::LayerTestStage ui_;
    std::vector<std::string> taps_;
};

TEST_P(CommonUITest, StartsFoldedWithTheSwitchMoreAndMapSlidingIn) {
    CommonUI* bar = addBar();
    // A selected switch stands for a folded menu, an unselected one for an open menu.
    EXPECT_TRUE(menuSwitch(bar)->isSelected());
    for (const char* hidden : {"pubic_btn_home", "pubic_btn_music", "pubic_btn_rate"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(item(bar, hidden)->isVisible());
    }
    Widget* more = item(bar, "pubic_btn_more");
    Widget* map = item(bar, "pubic_btn_map");
    EXPECT_TRUE(more->isVisible());
    // Just outside their edges before the first frame.
    EXPECT_FLOAT_EQ(worldBox(menuSwitch(bar)).getMaxX(), 0);
    EXPECT_FLOAT_EQ(worldBox(more).getMaxX(), 0);
    EXPECT_FLOAT_EQ(worldBox(map).getMinX(), visible().width);

    ui_.stage().advance(0.25);
    // A quarter of a second in, the widgets have crossed their edges but need not have arrived, so
    // the bounds are loose.
    EXPECT_GT(worldBox(menuSwitch(bar)).getMaxX(), 0);
    EXPECT_LT(worldBox(map).getMinX(), visible().width);

    settle();
    EXPECT_EQ(leftTopDistance(menuSwitch(bar)), eng::Vec2(12, 12));
    EXPECT_EQ(leftTopDistance(more), eng::Vec2(12, 113));
    EXPECT_FLOAT_EQ(visible().width - worldBox(map).getMaxX(), 12);
    // The margins have to agree with the places reached, or the next layout pass would move the
    // widgets.
    EXPECT_EQ(menuSwitch(bar)->getLayoutMargin(), Margin(12, 12, 0, 0));
    EXPECT_EQ(more->getLayoutMargin(), Margin(12, 113, 0, 0));
    EXPECT_EQ(map->getLayoutMargin(), Margin(0, 12, 12, 0));

    ui_.tapWidget(static_cast<eng::ui::Button*>(more));
    ui_.tapWidget(static_cast<eng::ui::Button*>(map));
    EXPECT_EQ(taps_, (std::vector<std::string>{"pubic_btn_more", "pubic_btn_map"}));
}

TEST_P(CommonUITest, OpeningAndFoldingTakeThreeTenthsWithTheSwitchLockedMeanwhile) {
    CommonUI* bar = addBar();
    settle();
    CheckBox* toggle = menuSwitch(bar);
    ui_.clearSounds();

    ui_.tapWidget(toggle);
    EXPECT_EQ(ui_.clickSounds(), 1u);
    EXPECT_FALSE(toggle->isSelected());
    // The state flips at once, while the lock lasts until the entries have arrived.
    EXPECT_FALSE(toggle->isEnabled());
    for (const std::string& name : CommonUI::menuItemNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(item(bar, name)->isVisible());
        EXPECT_FALSE(item(bar, name)->isEnabled());
    }
    ui_.stage().advance(0.1);
    // These taps come 0.1 seconds into the movement and must neither fold the menu again nor reach
    // the click handler.
    ui_.tapWidget(toggle);
    ui_.tapWidget(item(bar, "pubic_btn_more"));
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(taps_.empty());
    EXPECT_FALSE(toggle->isEnabled());

    // Together with the 0.1 seconds above this makes the full 0.3, at which the lock has to be
    // gone.
    ui_.stage().advance(0.2);
    EXPECT_TRUE(toggle->isEnabled());
    // Left and top distances in the order of CommonUI::menuItemNames. The first entry sits beside
    // the switch at 113 from the left and 12 from the top; the others stand below it in a column
    // at 12 from the left.
    const eng::Vec2 open[] = {{113, 12}, {12, 113}, {12, 216}, {12, 317}};
    for (size_t i = 0; i < CommonUI::menuItemNames.size(); ++i) {
        SCOPED_TRACE(CommonUI::menuItemNames[i]);
        Widget* w = item(bar, CommonUI::menuItemNames[i]);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->getLayoutMargin(), Margin(open[i].x, open[i].y, 0, 0));
        // The margin is compared exactly, but the world position passes through float transforms
        // and gets a small tolerance.
        EXPECT_NEAR(leftTopDistance(w).x, open[i].x, 1e-3);
        EXPECT_NEAR(leftTopDistance(w).y, open[i].y, 1e-3);
    }
    ui_.tapWidget(item(bar, "pubic_btn_home"));
    ui_.tapWidget(item(bar, "pubic_btn_rate"));
    EXPECT_EQ(taps_, (std::vector<std::string>{"pubic_btn_home", "pubic_btn_rate"}));

    ui_.tapWidget(toggle);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_FALSE(toggle->isEnabled());
    ui_.stage().advance(0.1);
    ui_.tapWidget(toggle);
    ui_.tapWidget(item(bar, "pubic_btn_rate"));
    EXPECT_TRUE(toggle->isSelected());
    // Still the two taps from the open menu: the one on rate during the fold was not passed on.
    EXPECT_EQ(taps_.size(), 2u);

    ui_.stage().advance(0.2);
    EXPECT_TRUE(toggle->isEnabled());
    for (const char* hidden : {"pubic_btn_home", "pubic_btn_music", "pubic_btn_rate"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(item(bar, hidden)->isVisible());
        // Folded entries go back to the margin of the switch itself, from where the next opening
        // starts.
        EXPECT_EQ(item(bar, hidden)->getLayoutMargin(), Margin(12, 12, 0, 0));
    }
    Widget* more = item(bar, "pubic_btn_more");
    EXPECT_TRUE(more->isEnabled());
    EXPECT_EQ(leftTopDistance(more), eng::Vec2(12, 113));
}

TEST_P(CommonUITest, TheSoundBoxShowsTheStoredSettingAlsoInTheNextScene) {
    CommonUI* bar = addBar();
    CheckBox* music = findWidget<CheckBox>(bar, "pubic_btn_music");
    // The box is selected when the sound is off, so an empty box matches the initial state with
    // sound on.
    EXPECT_FALSE(music->isSelected());
    settle();
    ui_.tapWidget(menuSwitch(bar));
    ui_.stage().advance(0.4);
    ui_.clearSounds();

    ui_.tapWidget(music);
    EXPECT_FALSE(CMAudioUtil::getInstance()->getAudioState());
    EXPECT_TRUE(music->isSelected());
    EXPECT_EQ(ui_.clickSounds(), 0u);  // switching off mutes its own click

    eng::Scene* next = eng::Scene::create();
    eng::Director::getInstance().replaceScene(next);
    // The replacement scene takes over at the next step, and taps have to reach the bar in that
    // scene.
    ui_.stage().step();
    CommonUI* nextBar = addBar(next);
    CheckBox* nextMusic = findWidget<CheckBox>(nextBar, "pubic_btn_music");
    // Read before any further frame, so the box must take the stored setting while the bar is
    // being created.
    EXPECT_TRUE(nextMusic->isSelected());

    settle();
    ui_.tapWidget(menuSwitch(nextBar));
    ui_.stage().advance(0.4);
    ui_.tapWidget(nextMusic);
    EXPECT_TRUE(CMAudioUtil::getInstance()->getAudioState());
    EXPECT_FALSE(nextMusic->isSelected());
    // Switching on is audible, unlike switching off, because the sound is already enabled when the
    // click plays.
    EXPECT_EQ(ui_.clickSounds(), 1u);
    EXPECT_FALSE(findWidget<CheckBox>(addBar(next), "pubic_btn_music")->isSelected());
}

TEST_P(CommonUITest, AfterLeavingNoWidgetOfTheBarIsOnScreen) {
    const eng::Rect screen{eng::Vec2::ZERO, visible()};
    for (bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst ? "menu open" : "menu folded");
        CommonUI* bar = addBar();
        settle();
        if (openFirst) {
            ui_.tapWidget(menuSwitch(bar));
            ui_.stage().advance(0.4);
        }
        bar->uiDisapear();
        ui_.stage().advance(0.6);
        auto* root = static_cast<eng::ui::Layout*>(bar->getRootWidget());
        // The first pass looks at the places after the slide-out, the second at the places after a
        // forced layout, which would bring back any widget whose margin was not moved along.
        for (int pass = 0; pass < 2; ++pass) {
            for (eng::Node* child : root->getChildren()) {
                auto* widget = dynamic_cast<Widget*>(child);
                ASSERT_NE(widget, nullptr);
                SCOPED_TRACE(widget->getName());
                // A hidden widget is not on screen wherever it stands, which matters for the
                // entries of a folded menu.
                if (!widget->isVisible()) continue;
                // 20 units beyond the left or the right edge.
                const eng::Rect box = worldBox(widget);
                // In a frame 640 wide a box passes if its right edge is at -20 or less, or its
                // left edge at 660 or more.
                EXPECT_TRUE(box.getMaxX() <= -20 + 1e-3 || box.getMinX() >= screen.getMaxX() + 20 - 1e-3)
                    << box.getMinX() << ".." << box.getMaxX();
            }
            // A later layout pass leaves everything outside.
            root->requestDoLayout();
            ui_.stage().step();
        }
        // Removed so that the second round starts with a new, folded bar alone in the scene.
        bar->removeFromParent();
    }
}

TEST_P(CommonUITest, ABarWithoutItsWidgetsIsLoggedAndStaysUsable) {
    const std::string root = ui_.storage().path();
    std::filesystem::create_directories(root + "/studio/ui");
    // This layout holds just the menu switch, so every other lookup by the bar comes back empty.
    std::ofstream(root + "/studio/ui/btn_common.json")
        << R"({"type": "Layout", "name": "common_root", "children": [
              {"type": "CheckBox", "name": "pubic_btn_close", "pin": {"horizontal": "left", "vertical": "top"},
               "margin": {"left": 12, "top": 12}}]})";
    const std::string previous = eng::FileUtils::getInstance().getAssetRoot();
    eng::FileUtils::getInstance().setAssetRoot(root);
    eng::LogCapture log;
    CommonUI* bar = addBar();
    // The asset root is global; it is restored as soon as the bar has been built from the reduced
    // layout.
    eng::FileUtils::getInstance().setAssetRoot(previous);

    EXPECT_TRUE(log.contains("has no widget named pubic_btn_map"));
    EXPECT_TRUE(log.contains("has no widget named pubic_btn_home"));
    // Opens the menu through its callback with the entries absent, then slides out; both have to
    // cope with widgets that were not found.
    bar->menuSwitchCallback(menuSwitch(bar), CheckBox::EventType::UNSELECTED);
    ui_.stage().advance(0.4);
    bar->uiDisapear();
    ui_.stage().advance(0.6);
    EXPECT_LT(worldBox(menuSwitch(bar)).getMaxX(), 0);
}

TEST(CommonUIPackTest, ThePackLayoutFoldsAndOpensAtItsMargins) {
    gametest::LayerTestStage ui({640, 960}, false, gametest::packRoot());
    eng::LogCapture log;
    CommonUI* bar = CommonUI::create();
    ui.scene()->addChild(bar);
    EXPECT_FALSE(log.contains("CommonUI"));
    // The taps and lookups below use the widgets without checking them, so the test has to stop
    // here if the layout did not load.
    ASSERT_NE(findWidget(bar, "pubic_btn_close"), nullptr) << "the pack is built with the game";
    ui.stage().advance(0.6);
    ui.tapWidget(findWidget(bar, "pubic_btn_close"));
    ui.stage().advance(0.4);
    // The same distances as in the parameterised opening test, here checked against the real
    // layout.
    const Margin open[] = {{113, 12, 0, 0}, {12, 113, 0, 0}, {12, 216, 0, 0}, {12, 317, 0, 0}};
    for (size_t i = 0; i < CommonUI::menuItemNames.size(); ++i) {
        SCOPED_TRACE(CommonUI::menuItemNames[i]);
        Widget* item = findWidget(bar, CommonUI::menuItemNames[i]);
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->getLayoutMargin(), open[i]);
        EXPECT_NEAR(worldBox(item).getMinX(), open[i].left, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, CommonUITest, ::testing::Values(eng::Size{640, 960}, eng::Size{768, 1024}),
                         [](const ::testing::TestParamInfo<eng::Size>& info) {
                             // Test names may not contain a dot, and the float 640 would print as
                             // 640.000000, so the sizes are cast to int first and give names such
                             // as 640x960.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
