#include <gtest/gtest.h>

#include "Classes/mytool_effect/MyAfterEffect.h"
#include "engine/action/IntervalActions.h"
#include "tests/game/mytool_effect/EffectTestSupport.h"

namespace {

using effecttest::EffectRow;
using effecttest::EffectRowTest;
using effecttest::ToolLook;

// Start (see EffectTableTest): use shown at (200, 200) turned 30, select hidden at (50, 60) and
// normal hidden at (30, 40), both at opacity 100. Mid time 0.1 s.
const EffectRow kAfterRows[] = {
    {"MyAfter_1",
     "MyAfter_1",
     {},
     1,
     0.1f,
     ToolLook{true, {true, {200, 200}, 170}, 30, {false, {50, 60}, 100}, {false, {30, 40}, 100}},
     ToolLook{false, {false, {70, 80}, 255}, 30, {false, {50, 60}, 255}, {false, {30, 40}, 100}}},
    {"MyAfter_2",
     "MyAfter_2",
     {},
     1,
     0.1f,
     ToolLook{false, {false, {70, 80}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {false, {70, 80}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}}},
    {"After_6_1",
     "After_6_1",
     {},
     1,
     0.1f,
     ToolLook{true, {true, {170, 172}, 255}, 20, {false, {50, 60}, 100}, {false, {30, 40}, 100}},
     ToolLook{false, {false, {50, 60}, 255}, 0, {true, {50, 60}, 255}, {true, {30, 40}, 255}}},
    {"After_6_2",
     "After_6_2",
     {},
     1,
     0.1f,
     ToolLook{true, {true, {170, 172}, 255}, 20, {false, {50, 60}, 100}, {false, {30, 40}, 255}},
     ToolLook{false, {true, {50, 60}, 255}, 0, {true, {50, 60}, 255}, {true, {30, 40}, 255}}},
    {"After_5_1",
     "After_5_1",
     {},
     1,
     0.1f,
     ToolLook{true, {true, {174, 176}, 255}, 20, {false, {50, 60}, 100}, {false, {30, 40}, 100}},
     ToolLook{false, {true, {70, 80}, 255}, 0, {false, {50, 60}, 100}, {false, {30, 40}, 255}}},
};

class AfterEffectTable : public EffectRowTest {};

TEST_P(AfterEffectTable, LooksAtTheMidTimeAndAtTheEnd) {
    playRow();
}

INSTANTIATE_TEST_SUITE_P(AfterEffects, AfterEffectTable, ::testing::ValuesIn(kAfterRows),
                         effecttest::rowName);

// The three blinking hints: the select sprite fades out over 1.5 s and in over 1.5 s, for ever,
// until the tool's actions are stopped.
class BlinkTest : public effecttest::EffectTableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlinkTest, TheSelectSpriteBlinksUntilTheToolStops) {
    eng::Sprite* select = tool_->getSelectSprite();
    select->setOpacity(255);
    run(GetParam());
    EXPECT_TRUE(select->isVisible());
    EXPECT_TRUE(tool_->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool_->isActionLock());
    runFor(1.5f);
    EXPECT_LE(select->getOpacity(), 2);
    stage_.advance(1.5);
    EXPECT_GE(select->getOpacity(), 253);
    stage_.advance(7.0);
    const uint8_t atTen = select->getOpacity();
    stage_.advance(0.5);
    EXPECT_NE(select->getOpacity(), atTen);
    tool_->stopToolAction();
    const uint8_t stopped = select->getOpacity();
    stage_.advance(1.0);
    EXPECT_EQ(select->getOpacity(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Hints, BlinkTest, ::testing::Values("MyAfterNext", "DefaultNext_1", "MyClick_2"));

// Leaving use by the scene's call: the kit unlocks the tool at once, so it can be picked up while
// MyAfter_1 still fades; the pickup's using effect stops the tool, and the after effect's ending
// (use sprite home and hidden, select fading in) never comes.
class ExitUseTest : public effecttest::EffectTableTest {};

TEST_F(ExitUseTest, APickupDuringTheFadeDropsItsEnding) {
    tool_->setAfterState(manager_->addAfterEffect("MyAfter_1"));
    tool_->setUsingState(manager_->addUsingEffect("UsingShadow_5_1"));
    manager_->registerTool(tool_);
    const eng::Vec2 onTool = tool_->convertToWorldSpace({30, 40});
    stage_.touchDown(onTool);
    stage_.touchMove(onTool + eng::Vec2{20, 0});
    ASSERT_TRUE(manager_->isActiveToolInUse());
    stage_.touchMove(onTool + eng::Vec2{40, 0});
    manager_->toolExitUse();
    EXPECT_FALSE(tool_->isActionLock());
    stage_.touchUp(onTool + eng::Vec2{40, 0});
    runFor(0.1f);

    stage_.touchDown(onTool);
    EXPECT_EQ(manager_->getActiveTool(), tool_);
    stage_.touchMove(onTool + eng::Vec2{20, 0});
    ASSERT_TRUE(manager_->isActiveToolInUse());
    stage_.advance(1.0);
    EXPECT_TRUE(tool_->getUseSprite()->isVisible());
    EXPECT_EQ(tool_->getSelectSprite()->getOpacity(), 0);
    stage_.touchUp(onTool + eng::Vec2{20, 0});
}

}  // namespace
