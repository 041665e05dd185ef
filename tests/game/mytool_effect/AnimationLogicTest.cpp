/*
 * Checks how the animation logics read their record and what they do when a touch moves over a
 * bottle. Both parametrised tests put drink_model on the stage, fill a MixToolBean and pass it to
 * addLogicTool, which registers the tool and hands its logic the record. The first test then reads
 * the logic's parsed fields and the captured log. The second calls touchMove on the logic directly
 * and compares the recorded events and the model's current movement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/mytool_effect/MyAnimationLogic.h"
#include "engine/base/Log.h"
#include "tests/game/mytool_effect/CareLogicTestSupport.h"

namespace {

using caretest::CareLogicTest;

struct BoneListRow {
    const char* label;
    std::string changeBoneName;
    std::vector<std::string> boneList;
    bool logsMismatch;
};

class BoneListTest : public CareLogicTest, public ::testing::WithParamInterface<BoneListRow> {};

TEST_P(BoneListTest, TheRowsBraceListBecomesTheBoneList) {
    const BoneListRow& row = GetParam();
    eng::Armature* model = addModel("drink_model");
    MixToolBean record;
    record.boneName = "bottle";
    record.animationName = "ani_1";
    record.changeBoneName = row.changeBoneName;
    // Capturing starts before the tool is added, since the counted lines are written while
    // addLogicTool registers it and sets its data.
    eng::LogCapture log;
    auto* logic = logicOf<Logic_playAni>(addLogicTool("Logic_playAni", model, record));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->boneList, row.boneList);
    EXPECT_EQ(logic->aniName, "ani_1");
    EXPECT_EQ(log.count("传入数据与逻辑处理类所需数据不符..."), row.logsMismatch ? 1u : 0u);
    // Once at registration (plain record), twice for the level form's record.
    EXPECT_EQ(log.count("==================================  success"), 3u);
}

// Braces around nothing are a valid empty list, while an empty cell or a list without braces is
// reported as a mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cells, BoneListTest,
    ::testing::Values(BoneListRow{"TwoBones", "{bottle_stand_2,ice}", {"bottle_stand_2", "ice"}, false},
                      BoneListRow{"Empty", "", {}, true},
                      BoneListRow{"NoBraces", "bottle_stand_2,ice", {}, true},
                      BoneListRow{"EmptyBraces", "{}", {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct PlayRow {
    const char* label;
    const char* logic;
    std::string animationName;
    std::string movementAfter;
};

class PlayTest : public CareLogicTest, public ::testing::WithParamInterface<PlayRow> {};

TEST_P(PlayTest, AMoveOverABottleReportsItAndPlaysWhatTheRowNames) {
    const PlayRow& row = GetParam();
    eng::Armature* model = addModel("drink_model");
    // Starting in "still" gives the rows that must play nothing a known movement to be left in.
    model->getAnimation()->play("still");
    MixToolBean record;
    // A name stem: bottle_stand_1 and bottle_stand_2 both answer to it, and each event carries the
    // full bone name.
    record.boneName = "bottle_stand";
    record.animationName = row.animationName;
    Tool* tool = addLogicTool(row.logic, model, record);
    OperateLogic* logic = tool->getLogic();
    ASSERT_NE(logic, nullptr);
    logic->touchMove({100, 100}, {101, 100});
    EXPECT_TRUE(sent.empty());
    logic->touchMove({320, 480}, {321, 480});
    logic->touchMove({220, 480}, {221, 480});
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicDoneEvent, tool, "bottle_stand_2"},
                                       {kLogicDoneEvent, tool, "bottle_stand_1"}}));
    EXPECT_EQ(model->getAnimation()->getCurrentMovementID(), row.movementAfter);
}

INSTANTIATE_TEST_SUITE_P(Logics, PlayTest,
                         ::testing::Values(PlayRow{"PlaysTheMovement", "Logic_playAni_1", "ani_1", "ani_1"},
                                           PlayRow{"NoMovementNamed", "Logic_playAni_1", "", "still"},
                                           PlayRow{"LeavesPlayingToTheScene", "Logic_playAni_2", "ani_1",
                                                   "still"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
