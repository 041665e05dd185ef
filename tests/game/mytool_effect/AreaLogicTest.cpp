/*
 * Drives the touch logics that work on the areas of a model's bones: counting rubs, revealing,
 * fading in, hiding, and laying bubbles that a shower logic washes off. Tests put care_model on
 * the stage, let addLogicTool build the tool and hand over its record, then call the touch methods
 * on the logic itself instead of sending touches through the stage. Results are read from the
 * recorded events, the opacity of the bones' displays and the logic's own state. Fades progress as
 * the stage is advanced, so their checks come after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/mytool_effect/MyOperateLogic.h"
#include "engine/base/Log.h"
#include "kit/tools/Logic_2_ext.h"
#include "tests/game/mytool_effect/CareLogicTestSupport.h"

namespace {

using caretest::CareLogicTest;
using eng::Vec2;

class AreaLogicTest : public CareLogicTest {};

// Rubbing counts the moves over the bones; "logic_done" comes once, on the 82nd.
struct RubRow {
    const char* label;
    int moves;
    bool resetThenRubAgain;
    size_t doneEvents;
};

class RubTest : public CareLogicTest, public ::testing::WithParamInterface<RubRow> {};

TEST_P(RubTest, DoneComesOnceOnThe82ndMoveUntilReset) {
    const RubRow& row = GetParam();
    eng::Armature* model = addModel("care_model");
    Tool* tool = addLogicTool("MyLogic_6", model, "wipe");
    auto* logic = logicOf<MyLogic_6>(tool);
    ASSERT_NE(logic, nullptr);
    logic->touchDown({470, 330});
    // The first argument decides: (100, 100) is off the bones although the second point lies on
    // wipe_1. Were this move counted, the Moves81 row would reach 82 and send the event.
    logic->touchMove({100, 100}, {470, 330});  // beside the bones: not counted
    for (int i = 0; i < row.moves; ++i) logic->touchMove({470, 330}, {471, 331});
    if (row.resetThenRubAgain) {
        logic->resetMoves();
        // The second round rubs wipe_2 instead of wipe_1; the stem "wipe" covers both, so either
        // adds to the one count.
        for (int i = 0; i < 82; ++i) logic->touchMove({470, 380}, {471, 381});
    }
    EXPECT_EQ(countSent(kLogicDoneEvent), row.doneEvents);
    for (const auto& s : sent) EXPECT_EQ(s.tool, tool);
}

INSTANTIATE_TEST_SUITE_P(Moves, RubTest,
                         ::testing::Values(RubRow{"Moves81", 81, false, 0}, RubRow{"Moves82", 82, false, 1},
                                           RubRow{"Moves200", 200, false, 1},
                                           RubRow{"ResetAndRubAgain", 200, true, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AreaLogicTest, RubbingLogsEachCountedMove) {
    eng::Armature* model = addModel("care_model");
    auto* logic = logicOf<MyLogic_6>(addLogicTool("MyLogic_6", model, "wipe"));
    eng::LogCapture log;
    logic->touchMove({470, 330}, {471, 331});
    logic->touchMove({470, 330}, {471, 331});
    // The number logged is the count before the move is added, so two moves log 0 and 1 and leave
    // a count of 2.
    EXPECT_TRUE(log.contains("==== 0 ===="));
    EXPECT_TRUE(log.contains("==== 1 ===="));
    EXPECT_EQ(logic->getMoveCount(), 2);
}

// The bride stands at 0.6: the rectangles are where the pictures are drawn.
TEST_F(AreaLogicTest, RectanglesFollowTheModelsScale) {
    // Offsets from the model's position shrink with it: wipe_1's centre is (150, -150) from (320,
    // 480) at scale 1, hence (90, -90) at 0.6, which gives (410, 390).
    eng::Armature* model = addModel("care_model", 0.6f);
    auto* logic = logicOf<MyLogic_6>(addLogicTool("MyLogic_6", model, "wipe"));
    logic->touchMove({470, 330}, {471, 331});  // where wipe_1 would be at scale 1
    EXPECT_EQ(logic->getMoveCount(), 0);
    logic->touchMove({410, 390}, {411, 391});  // wipe_1's centre at 0.6
    EXPECT_EQ(logic->getMoveCount(), 1);
}

// Four a-bones and three b-bones: a_1 .. a_3 flash b_1 .. b_3; a_4 has no partner; each reacts once.
TEST_F(AreaLogicTest, RevealingMakesTheBoneTransparentAndFlashesItsPartnerOnce) {
    eng::Armature* model = addModel("care_model");
    for (const char* b : {"b_1", "b_2", "b_3"}) displayOf(model, b)->setOpacity(0);
    Tool* tool = addLogicTool("MyLogic_2", model, "{a_,b_}");
    auto* logic = logicOf<MyLogic_2>(tool);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getPartners(),
              (std::map<std::string, std::string>{{"a_1", "b_1"}, {"a_2", "b_2"}, {"a_3", "b_3"}}));
    const std::vector<float> aX = {170, 200, 230, 260};
    // The second pass goes over bones that have already reacted and must add no event: eight
    // moves, four events.
    for (int pass = 0; pass < 2; ++pass) {
        for (float x : aX) logic->touchMove({x, 680}, {x + 1, 680});
    }
    const std::vector<Sent> expected = {{kLogicDoneEvent, tool, "a_1"},
                                        {kLogicDoneEvent, tool, "a_2"},
                                        {kLogicDoneEvent, tool, "a_3"},
                                        {kLogicDoneEvent, tool, "a_4"}};
    EXPECT_EQ(sent, expected);
    for (const char* a : {"a_1", "a_2", "a_3", "a_4"}) EXPECT_EQ(displayOf(model, a)->getOpacity(), 0) << a;
    // 0.4 s falls after the 0.3 s fade in and inside the 0.8 s hold, when the partners are fully
    // shown.
    stage_.advance(0.4);
    for (const char* b : {"b_1", "b_2", "b_3"}) EXPECT_GE(displayOf(model, b)->getOpacity(), 254) << b;
}

// The partner's display runs its flash although bone displays do not run by themselves:
// in over 0.3 s, held 0.8 s, out over 0.5 s; then it stops running again.
TEST_F(AreaLogicTest, ThePartnerFlashesInHoldsAndFadesOut) {
    eng::Armature* model = addModel("care_model");
    eng::Node* partner = displayOf(model, "b_1");
    partner->setOpacity(0);
    auto* logic = logicOf<MyLogic_2>(addLogicTool("MyLogic_2", model, "{a_,b_}"));
    logic->touchMove({170, 680}, {171, 680});
    EXPECT_EQ(partner->getOpacity(), 0);
    struct Moment {
        int frames;  // after the move; the first frame of an action counts no time
        int minOpacity, maxOpacity;
    };
    int frame = 0;
    // At 60 frames a second, 18 frames cover the 0.3 s fade in, 66 reach the end of the hold at
    // 1.1 s and 96 the end of the fade out at 1.6 s. The extra 1 is the frame that counts no time.
    for (const Moment& m : {Moment{1 + 18, 254, 255}, Moment{1 + 66, 254, 255}, Moment{1 + 96, 0, 1}}) {
        stage_.step(m.frames - frame);
        frame = m.frames;
        EXPECT_GE(partner->getOpacity(), m.minOpacity) << "frame " << m.frames;
        EXPECT_LE(partner->getOpacity(), m.maxOpacity) << "frame " << m.frames;
    }
    stage_.step();
    EXPECT_FALSE(partner->isRunning());
}

struct PairRow {
    const char* label;
    std::string boneCell;
    // False hands the logic a plain node in place of the armature, so a well-formed cell is
    // refused for its model alone.
    bool modelIsArmature;
    bool logsMismatch;
};

class RevealDataTest : public CareLogicTest, public ::testing::WithParamInterface<PairRow> {};

// Malformed data chooses no bone; the empty record of registration says nothing.
TEST_P(RevealDataTest, ABadRecordChoosesNothing) {
    const PairRow& row = GetParam();
    eng::Armature* model = addModel("care_model");
    eng::LogCapture log;
    eng::RefPtr<eng::Node> notAnArmature = eng::Node::create();
    Tool* tool =
        addLogicTool("MyLogic_2", row.modelIsArmature ? static_cast<eng::Node*>(model) : notAnArmature.get(),
                     row.boneCell);
    EXPECT_EQ(log.contains("闯入数据与逻辑处理类所需数据不符..."), row.logsMismatch);
    EXPECT_EQ(log.count("闯入数据与逻辑处理类所需数据不符..."), row.logsMismatch ? 1u : 0u);
    // This point is the centre of a_1, which a good record would have made transparent.
    logicOf<MyLogic_2>(tool)->touchMove({170, 680}, {171, 680});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(displayOf(model, "a_1")->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Records, RevealDataTest,
                         ::testing::Values(PairRow{"OnePiece", "{a_}", true, true},
                                           PairRow{"NotABraceList", "a_,b_", true, false},
                                           PairRow{"NotAnArmature", "{a_,b_}", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AreaLogicTest, FadingInRunsOnEveryMoveInsideAndLeavesTheParticleWhereUseBegan) {
    eng::Armature* model = addModel("care_model", 0.6f);
    eng::Node* rub = displayOf(model, "wipe_1");
    rub->setOpacity(0);
    ToolBean record;
    record.boneName = "wipe_1";
    record.particle = "particle/still.plist";
    Tool* tool = addLogicTool("MyLogic_5", model, record);
    auto* logic = logicOf<MyLogic_5>(tool);
    ASSERT_NE(logic->getParticle(), nullptr);
    logic->touchDown({100, 100});
    // (410, 390) is wipe_1's centre at scale 0.6. Each of the three moves reports, although the
    // first has already started the fade; the later move at (200, 200) is off the bone and adds
    // nothing.
    for (int i = 0; i < 3; ++i) logic->touchMove({410, 390}, {411, 391});
    logic->touchMove({200, 200}, {201, 201});
    EXPECT_EQ(countSent(kLogicDoneEvent), 3u);
    // The particle's own origin, taken to world space, still lies at the touchDown point after the
    // moves.
    EXPECT_TRUE(logic->getParticle()->convertToWorldSpace(Vec2::ZERO).fuzzyEquals({100, 100}, 0.01f));
    stage_.advance(0.6);
    EXPECT_EQ(rub->getOpacity(), 255);
    EXPECT_FALSE(rub->isRunning());
}

TEST_F(AreaLogicTest, HidingLiftsTheParticleOverEverything) {
    eng::Armature* model = addModel("care_model");
    ToolBean record;
    record.boneName = "wipe";
    record.particle = "particle/still.plist";
    Tool* tool = addLogicTool("MyLogic_6_ext", model, record);
    auto* logic = logicOf<MyLogic_6_ext>(tool);
    ASSERT_NE(logic->getParticle(), nullptr);
    EXPECT_FLOAT_EQ(logic->getParticle()->getGlobalZOrder(), 0);
    logic->touchDown({100, 100});
    // Both moves are on wipe_2, so wipe_1 must keep its opacity though the stem "wipe" covers it
    // too. Unlike MyLogic_2, this logic reports again for a bone it has already hidden.
    logic->touchMove({470, 380}, {471, 381});
    logic->touchMove({470, 380}, {471, 381});
    EXPECT_EQ(displayOf(model, "wipe_2")->getOpacity(), 0);
    EXPECT_EQ(displayOf(model, "wipe_1")->getOpacity(), 255);
    EXPECT_EQ(sent,
              (std::vector<Sent>{{kLogicDoneEvent, tool, "wipe_2"}, {kLogicDoneEvent, tool, "wipe_2"}}));
    EXPECT_FLOAT_EQ(logic->getParticle()->getGlobalZOrder(), MyLogic_6_ext::kParticleGlobalZ);
}

class BubbleTest : public CareLogicTest {
protected:
    // Keeps the tool in soap_, since recorded events are compared by tool pointer, and returns its
    // logic, or null if the cast fails.
    MyLogic_1_ext* addSoap(eng::Armature* model) {
        soap_ = addLogicTool("MyLogic_1_ext", model, "face", "care/bubble.png");
        return logicOf<MyLogic_1_ext>(soap_);
    }
    static void scrub(MyLogic_1_ext* logic, int moves) {
        for (int i = 0; i < moves; ++i) logic->touchMove({320, 480}, {321, 480});
    }
    Tool* soap_ = nullptr;
};

TEST_F(BubbleTest, AtMost151BubblesAreHeld) {
    auto* logic = addSoap(addModel("care_model"));
    ASSERT_NE(logic, nullptr);
    logic->touchDown({320, 480});
    // (275, 435) is inside the 100 x 100 square but 45 off the centre both ways, about 64 away,
    // beyond the disc's radius of 40. A test of the box alone would make a bubble here.
    logic->touchMove({275, 435}, {276, 436});  // a see-through corner of the face
    EXPECT_TRUE(logic->getResults().empty());
    scrub(logic, 10);
    EXPECT_EQ(logic->getResults().size(), 10u);  // the permission stays on: one per move
    scrub(logic, 200);
    EXPECT_EQ(logic->getResults().size(), 151u);
    logic->touchEnd({320, 480});
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicDoneEvent, soap_, "face"}}));
}

// The shower washes the bubbles off while the soap still counts them; washed ones no longer count.
TEST_F(BubbleTest, AfterTheShowerTheSoapBubblesAgain) {
    eng::Armature* model = addModel("care_model");
    auto* soap = addSoap(model);
    scrub(soap, 200);
    ASSERT_EQ(soap->getResults().size(), 151u);
    auto* shower = logicOf<Logic_2_ext>(addLogicTool("Logic_2_ext", model, "face"));
    shower->addNode(soap->getResults());
    shower->touchMove({300, 470}, {340, 490});
    stage_.advance(0.4);
    // At the limit of 151 no bubble could be added; ending with exactly 3 shows that the washed
    // ones have left the list.
    scrub(soap, 3);
    EXPECT_EQ(soap->getResults().size(), 3u);
}

TEST_F(BubbleTest, AMissingBoneIsAssertedAndMakesNoBubble) {
    eng::Armature* model = addModel("care_model");
    // Capture begins before the tool is made, because the assertion is raised inside addLogicTool.
    // It is logged without ending the test, so the moves below still run.
    eng::LogCapture log;
    auto* logic = logicOf<MyLogic_1_ext>(addLogicTool("MyLogic_1_ext", model, "nose", "care/bubble.png"));
    EXPECT_TRUE(log.contains("Assert failed: 操作逻辑的中的骨骼名称有误"));
    EXPECT_TRUE(
        log.contains("jni/../../../Classes/mytool_effect/MyOperateLogic function:dataRefresh line:26"));
    scrub(logic, 3);
    EXPECT_TRUE(logic->getResults().empty());
}

}  // namespace
