#include <gtest/gtest.h>

#include <vector>

#include "Classes/mytool_effect/MySwitchEffect.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "tests/game/mytool_effect/EffectTestSupport.h"

namespace {

using effecttest::EffectRow;
using effecttest::EffectRowTest;
using effecttest::ToolLook;

void showNormal(Tool* tool) {
    tool->getNormalSprite()->setVisible(true);
}
// The point (50, 70) of the tool as it stands once the effect has tilted it.
void touchOnTiltedTool(Tool* tool) {
    effecttest::touchAt(tool, {50, 70}, -45);
}

// Start (see EffectTableTest): use shown at (200, 200) turned 30, select hidden at (50, 60) and
// normal hidden at (30, 40), both at opacity 100; use origin (70, 80). Jumps at 0.1 s of 0.5 s are a
// fifth of the way, lifted by 0.96 of their height.
const EffectRow kSwitchClickRows[] = {
    {"MyClickShadow_1",
     "MyClickShadow_1",
     {},
     1,
     0.1f,
     ToolLook{true, {true, {200, 200}, 255}, 30, {true, {54, 78.4f}, 100}, {true, {38, 33.6f}, 255}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {70, 80}, 100}, {true, {70, 80}, 255}},
     {}},
    {"MyClick_1_NormalShown",
     "MyClick_1",
     showNormal,
     1,
     0.1f,
     ToolLook{true, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {true, {38, 67.2f}, 255}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {true, {70, 80}, 255}},
     {}},
    // Nothing would ever unlock it otherwise: it is not in use, so toolExitUse does not reach it.
    {"MyClick_1_NormalHidden",
     "MyClick_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {false, {30, 40}, 255}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {false, {30, 40}, 255}},
     {}},
    // 0.1 s of 0.15 s: two thirds of the way, 30 turning to -15 is at 0.
    {"UsingShadow_3_ext_NoTouch",
     "UsingShadow_3_ext",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 0, {false, {50, 60}, 33}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {200, 200}, 255}, -15, {false, {50, 60}, 0}, {true, {30, 40}, 100}},
     {}},
    {"UsingShadow_3_ext_Touch",
     "UsingShadow_3_ext",
     touchOnTiltedTool,
     1,
     0.1f,
     ToolLook{false, {true, {100, 113.33f}, 255}, 0, {false, {50, 60}, 33}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {50, 70}, 255}, -15, {false, {50, 60}, 0}, {true, {30, 40}, 100}},
     {}},
};

class SwitchClickTable : public EffectRowTest {};

TEST_P(SwitchClickTable, LooksAtTheMidTimeAndAtTheEnd) {
    playRow();
}

INSTANTIATE_TEST_SUITE_P(SwitchAndClickEffects, SwitchClickTable, ::testing::ValuesIn(kSwitchClickRows),
                         effecttest::rowName);

class TiltTest : public effecttest::EffectTableTest, public ::testing::WithParamInterface<const char*> {};

// No after effect turns the tool back: a table must not pair UsingShadow_3_ext with them.
TEST_P(TiltTest, TheToolStaysTiltedAfterTheAfterEffect) {
    tool_->setScale(1.5f);
    run("UsingShadow_3_ext");
    EXPECT_FLOAT_EQ(tool_->getRotation(), -45);
    EXPECT_FLOAT_EQ(tool_->getScale(), 1);
    runFor(0.2f);
    run(GetParam());
    runFor(effecttest::kEndSeconds);
    EXPECT_FLOAT_EQ(tool_->getRotation(), -45);
}

INSTANTIATE_TEST_SUITE_P(AfterEffects, TiltTest,
                         ::testing::Values("MyAfter_1", "MyAfter_2", "After_6_1", "After_6_2", "After_5_1"));

// A candle: a tool whose click effect is Click_Switch_1, with a hidden flame (tag 255).
class CandleTest : public effecttest::EffectTableTest {
protected:
    void SetUp() override {
        EffectTableTest::SetUp();
        tool_->setClickState(manager_->addClickEffect("Click_Switch_1"));
        manager_->registerTool(tool_);
        listener_ = eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
            kToolSwitchEvent, [this](eng::EventCustom* event) {
                switches_.push_back({static_cast<Tool*>(event->getUserData()), flameShown()});
            });
    }
    void TearDown() override {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_);
        EffectTableTest::TearDown();
    }
    eng::Node* addFlame() {
        eng::Sprite* flame = eng::Sprite::create(kittest::kUseImg);
        flame->setVisible(false);
        tool_->addChild(flame, 3, kFlameTag);
        return flame;
    }
    bool flameShown() const {
        const eng::Node* flame = tool_->getChildByTag(kFlameTag);
        return flame && flame->isVisible();
    }
    // A tap between two frames: the click effect starts at this moment.
    void tapTool() {
        const eng::Vec2 onTool = tool_->convertToWorldSpace({30, 40});
        stage_.touchDown(onTool);
        stage_.touchUp(onTool);
    }
    // Frames until `seconds` after the first tap.
    void until(float seconds) {
        while (clock_ + 1e-4f < seconds) {
            stage_.step();
            clock_ += eng::Stage::kStep;
        }
    }

    struct Switch {
        Tool* tool;
        bool flameOn;
    };
    std::vector<Switch> switches_;
    float clock_ = 0;

private:
    eng::EventListener* listener_ = nullptr;
};

TEST_F(CandleTest, TheFlameTurnsOnThenTellsTheSceneUnlocked) {
    eng::Node* flame = addFlame();
    tapTool();
    until(0.1f);
    tapTool();  // locked: ignored
    until(0.29f);
    EXPECT_TRUE(tool_->isActionLock());
    EXPECT_TRUE(switches_.empty());
    EXPECT_LT(flame->getScale(), 1.0f);
    until(0.34f);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].tool, tool_);
    EXPECT_TRUE(switches_[0].flameOn);
    EXPECT_FALSE(tool_->isActionLock());
    EXPECT_FLOAT_EQ(flame->getScale(), 1.0f);

    until(0.4f);
    tapTool();
    until(0.69f);
    EXPECT_EQ(switches_.size(), 1u);
    EXPECT_TRUE(tool_->isActionLock());
    until(0.74f);
    ASSERT_EQ(switches_.size(), 2u);
    EXPECT_FALSE(switches_[1].flameOn);
    EXPECT_FALSE(tool_->isActionLock());
    until(2.0f);
    EXPECT_EQ(switches_.size(), 2u);
}

TEST_F(CandleTest, WithoutAFlameNothingIsSwitched) {
    eng::LogCapture log;
    tapTool();
    until(1.0f);
    EXPECT_TRUE(log.contains("==== Click_Switch_1 : no flame ===="));
    EXPECT_FALSE(tool_->isActionLock());
    EXPECT_TRUE(switches_.empty());
}

}  // namespace
