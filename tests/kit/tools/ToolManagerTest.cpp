/*
 * Drives a tool manager with simulated touches and checks what it does with the tool under the
 * finger. Effects, logics and callbacks append their names to one shared journal, so most tests
 * compare an exact sequence, which fixes the order of calls as well as their presence. A touch on
 * a tool runs the before effect and then ends as a click, or goes into use by distance or by
 * holding. Later tests break that path off by lock, exit, removal or clear, and the last ones
 * check registration, name lists and running an effect by index. Tests that clear the journal
 * midway compare just the entries that follow.
 */
#include "kit/tools/ToolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

using kittest::JournalEffect;
using kittest::toolJournal;
using kittest::ToolStageTest;
using Journal = std::vector<std::string>;

// The before effect belongs to the touch down; the other three entries come when the finger lifts.
// The logic hears of the click first, then the callback, and the click effect runs last.
const Journal kTapPath = {"effect:ToolFixture_Before", "logic:touchClick", "callback:click",
                          "effect:ToolFixture_Click"};
// This starts with the before effect too, because a tool goes into use from a touch that has
// already picked it up.
const Journal kEnterUse = {"effect:ToolFixture_Before", "logic:touchDown", "callback:begin",
                           "effect:ToolFixture_Using"};
// Here the after effect comes before the callback, the reverse of the click path, where the
// callback comes before the effect.
const Journal kLeaveUse = {"logic:touchEnd", "effect:ToolFixture_After", "callback:end"};

// The first list is taken by value, so appending to it leaves the shared constants unchanged.
Journal concat(Journal a, const Journal& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tool covers (170, 260) to (230, 340); its middle is (200, 300).
class ToolManagerTest : public ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        tool_ = addJournalTool({170, 260});
    }
    Tool* tool_ = nullptr;
    const eng::Vec2 middle_{200, 300};
};

TEST_F(ToolManagerTest, ATapTakesTheClickPath) {
    stage_.touchDown(middle_);
    EXPECT_EQ(manager_->getActiveTool(), tool_);
    EXPECT_EQ(tool_->getCurrentTouch() != nullptr, true);
    // A single frame passes, well short of the hold time, so only the distance decides between
    // click and use here.
    stage_.step();
    stage_.touchMove(middle_ + eng::Vec2{6, 8});  // exactly 10 units: not yet in use
    stage_.touchUp(middle_ + eng::Vec2{6, 8});
    EXPECT_EQ(journal(), kTapPath);
    EXPECT_EQ(manager_->getActiveTool(), nullptr);
    EXPECT_EQ(tool_->getCurrentTouch(), nullptr);
}

// The second move is just 5 units from the first but 11 from the touch down. The test would fail
// if the distance were taken between consecutive moves. The move that crosses the limit begins the
// use and sends no touchMove of its own, so the journal is exactly kEnterUse at that point.
TEST_F(ToolManagerTest, MovingMoreThanTenUnitsEntersUse) {
    stage_.touchDown(middle_);
    stage_.touchMove(middle_ + eng::Vec2{6, 0});
    EXPECT_FALSE(manager_->isActiveToolInUse());
    stage_.touchMove(middle_ + eng::Vec2{11, 0});
    EXPECT_TRUE(manager_->isActiveToolInUse());
    EXPECT_EQ(journal(), kEnterUse);

    const eng::Vec2 finger{400, 600};
    stage_.touchMove(finger);
    eng::Sprite* use = tool_->getUseSprite();
    // The drag point (the use sprite's anchor) sits under the finger.
    EXPECT_TRUE(use->convertToWorldSpace(use->getAnchorPointInPoints()).fuzzyEquals(finger, 0.01f));
    // The logic is fed the tool's action point in world coordinates, not the position of the
    // finger.
    EXPECT_TRUE(journalLogic(tool_)->points.back().fuzzyEquals(tool_->getWorldActionPoint(), 0.01f));
    stage_.touchUp(finger);
    EXPECT_EQ(journal(), concat(concat(kEnterUse, {"logic:touchMove", "callback:move"}), kLeaveUse));
}

// The two waits bracket the limit: 0.25 s is too short, and 0.25 + 0.1 = 0.35 s is just past a
// third of a second. The finger never moves, so distance plays no part.
TEST_F(ToolManagerTest, HoldingStillForAThirdOfASecondEntersUse) {
    stage_.touchDown(middle_);
    stage_.advance(0.25);
    EXPECT_FALSE(manager_->isActiveToolInUse());
    stage_.advance(0.1);
    EXPECT_TRUE(manager_->isActiveToolInUse());
    EXPECT_EQ(journal(), kEnterUse);
    stage_.touchUp(middle_);
    EXPECT_EQ(journal(), concat(kEnterUse, kLeaveUse));
}

TEST_F(ToolManagerTest, ACancelledTouchInUseLeavesUseLikeAnEnd) {
    stage_.touchDown(middle_);
    stage_.touchMove(middle_ + eng::Vec2{0, 30});
    stage_.touchCancel();
    EXPECT_EQ(journal(), concat(kEnterUse, kLeaveUse));
}

// The lock counts at touch down: not even the before effect runs. The 50 unit move and the half
// second wait would each start a use if the tool had been picked up.
TEST_F(ToolManagerTest, ALockedToolIsNotPickedUp) {
    tool_->setActionLock(true);
    stage_.touchDown(middle_);
    stage_.touchMove(middle_ + eng::Vec2{50, 0});
    stage_.advance(0.5);
    stage_.touchUp(middle_ + eng::Vec2{50, 0});
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(manager_->getActiveTool(), nullptr);
}

TEST_F(ToolManagerTest, TouchesBesideTheToolOrOnAHiddenToolAreNotTaken) {
    // The right edge of the tool is at x = 230, so this tap misses it by 10 units.
    stage_.tap({240, 300});
    tool_->setVisible(false);
    stage_.tap(middle_);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, AnUnregisteredManagerLeavesTheToolsAlone) {
    manager_->unregisterManager();
    stage_.tap(middle_);
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, ExitUseMidDragEndsTheUseAndDropsTheRestOfTheTouch) {
    stage_.touchDown(middle_);
    stage_.touchMove(middle_ + eng::Vec2{0, 30});
    // Locked while in use, so that the exit has a lock to release. The journal is then cleared to
    // leave only what the exit itself adds.
    tool_->setActionLock(true);
    toolJournal().clear();

    manager_->toolExitUse();
    EXPECT_FALSE(tool_->isActionLock());
    EXPECT_EQ(manager_->getActiveTool(), nullptr);
    // A locked tool runs no effect, so the after effect needs the tool unlocked first.
    EXPECT_EQ(journal(), (Journal{"logic:touchEnd"}));

    // The finger is still down after the exit. The rest of its touch must reach neither the logic
    // nor the callbacks, though the tool is unlocked again.
    stage_.touchMove(middle_ + eng::Vec2{0, 60});
    stage_.touchUp(middle_ + eng::Vec2{0, 60});
    EXPECT_EQ(journal(), (Journal{"logic:touchEnd"}));
}

// The manager is re-entered from its own callback, so it has to cope with losing the active tool
// while it is handling a move. The first move enters use, the second reaches the callback and
// exits, and the third move and the lift add nothing. An exit runs no end callback, unlike lifting
// the finger.
TEST_F(ToolManagerTest, ExitUseFromTheMoveCallbackRunsTheAfterEffectOnce) {
    manager_->setToolMoveCallback([this](Tool*) {
        toolJournal().push_back("callback:move");
        manager_->toolExitUse();
    });
    stage_.touchDown(middle_);
    stage_.touchMove(middle_ + eng::Vec2{0, 30});
    stage_.touchMove(middle_ + eng::Vec2{0, 60});
    stage_.touchMove(middle_ + eng::Vec2{0, 90});
    stage_.touchUp(middle_ + eng::Vec2{0, 90});
    EXPECT_EQ(journal(), concat(kEnterUse, {"logic:touchMove", "callback:move", "logic:touchEnd",
                                            "effect:ToolFixture_After"}));
    // The tool can be picked up again at once.
    toolJournal().clear();
    stage_.tap(middle_);
    EXPECT_EQ(journal(), kTapPath);
}

// The logic has had no touchDown yet, so it gets no touchEnd; only the before effect is answered
// by its after effect. The half second wait shows that the pending hold is dropped as well.
TEST_F(ToolManagerTest, ExitUseBeforeUseRunsTheAfterEffectAndDropsTheTouch) {
    stage_.touchDown(middle_);
    manager_->toolExitUse();
    stage_.advance(0.5);
    stage_.touchUp(middle_);
    EXPECT_EQ(journal(), (Journal{"effect:ToolFixture_Before", "effect:ToolFixture_After"}));
}

TEST_F(ToolManagerTest, AToolRemovedInUseEndsItsUseAndFreesTheOthers) {
    Tool* other = addJournalTool({370, 260});  // its middle is (400, 300)
    // The first round removes a tool in use, the second one that is merely picked up. Only the
    // first has a logic to end.
    for (const bool inUse : {true, false}) {
        SCOPED_TRACE(inUse);
        Tool* removed = addJournalTool({170, 460});  // its middle is (200, 500)
        stage_.touchDown({200, 500});
        if (inUse) stage_.touchMove({200, 530});
        // Set so that the check after the removal proves that the manager releases the lock even
        // for a tool that has gone.
        removed->setActionLock(true);
        toolJournal().clear();

        removed->removeFromParent();
        EXPECT_EQ(manager_->getActiveTool(), nullptr);
        EXPECT_FALSE(manager_->isActiveToolInUse());
        EXPECT_FALSE(removed->isActionLock());
        // Its logic's end stops the loop sound and the particle; no effect or callback runs for a
        // tool that has left the screen.
        EXPECT_EQ(journal(), inUse ? Journal{"logic:touchEnd"} : Journal{});
        // Ends the touch whose tool has gone before the other tool is tapped, so that the tap is a
        // fresh touch.
        stage_.touchUp({200, 530});

        toolJournal().clear();
        stage_.tap({400, 300});
        EXPECT_EQ(journal(), kTapPath);
    }
    EXPECT_EQ(other->getCurrentTouch(), nullptr);
}

TEST_F(ToolManagerTest, ExitUseWithoutAnActiveToolDoesNothing) {
    manager_->toolExitUse();
    EXPECT_TRUE(journal().empty());
}

TEST_F(ToolManagerTest, RegisteringRunsTheDefaultEffectAndGivesTheLogicTheToolsEmptyRecord) {
    toolJournal().clear();
    Tool* tool = addJournalTool({400, 260});
    ASSERT_NE(journalLogic(tool), nullptr);
    EXPECT_EQ(journalLogic(tool)->getTool(), tool);
    // The count is asserted before the first record is read, since indexing an empty vector is
    // undefined. One refresh means that registering alone hands over the record, before any data
    // is set.
    ASSERT_EQ(journalLogic(tool)->refreshes.size(), 1u);
    EXPECT_EQ(journalLogic(tool)->refreshes[0].model, nullptr);
    EXPECT_EQ(journalLogic(tool)->refreshes[0].boneName, "");

    Tool* plain = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
    plain->setDefaultState(manager_->addDefaultEffect(kittest::kDefaultEffect));
    // No class is registered under this name. The tool must then end up without a logic and
    // without a log line, and its default effect must still run.
    plain->setLogicCode(manager_->addLogic("ToolManagerTest_NoSuchLogic"));
    eng::LogCapture log;
    manager_->registerTool(plain);
    EXPECT_EQ(plain->getLogic(), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(journal(), (Journal{"effect:ToolFixture_Default"}));
}

// Adding a name twice gives back its first index, and each kind of effect has its own list. Tools
// store these indexes rather than names, so clear must keep the lists or the stored numbers would
// point at other names.
TEST_F(ToolManagerTest, NameListsGiveEachNameOneIndexPerKindForTheWholeRun) {
    const int first = manager_->addAfterEffect("ToolManagerTest_Listed");
    EXPECT_EQ(manager_->addAfterEffect("ToolManagerTest_Listed"), first);
    EXPECT_EQ(manager_->getAfterNames()[static_cast<size_t>(first)], "ToolManagerTest_Listed");
    const int other = manager_->addClickEffect("ToolManagerTest_Listed");
    EXPECT_EQ(manager_->getClickNames()[static_cast<size_t>(other)], "ToolManagerTest_Listed");
    manager_->clear(true);
    EXPECT_EQ(manager_->addAfterEffect("ToolManagerTest_Listed"), first);
}

// Clearing during a touch forgets the tool without ending it: no after effect and no logic call
// follow. The wait and the lift show that neither the hold nor the touch is still pending.
TEST_F(ToolManagerTest, ClearForgetsTheActiveToolAndRemovesTheManagersChildren) {
    manager_->addChild(eng::Node::create());
    stage_.touchDown(middle_);
    manager_->clear(true);
    EXPECT_EQ(manager_->getActiveTool(), nullptr);
    EXPECT_EQ(manager_->getChildrenCount(), 0u);
    stage_.advance(0.5);
    stage_.touchUp(middle_);
    EXPECT_EQ(journal(), (Journal{"effect:ToolFixture_Before"}));
}

// One row of the table for executeEffect: which name to look up, the state of the tool, and the
// journal and log expected afterwards.
struct EffectCase {
    const char* what;
    std::string name;  // put into the name list, unless the index is outside it
    bool locked;
    int indexShift;  // added to the listed index
    Journal ran;
    const char* logged;  // "" for no line
};

class ExecuteEffectTest : public ToolManagerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ExecuteEffectTest, RunsOrSkips) {
    const EffectCase& c = GetParam();
    const ToolManager::Names names = {"none", kittest::kClickEffect, "ExecuteEffectTest_Missing", ""};
    // The position of the name becomes the index, and the shift can push it out of range: "none"
    // is at 0, so a shift of -1 gives -1. An index outside the list must be skipped silently.
    const auto listed = std::find(names.begin(), names.end(), c.name) - names.begin();
    // The lock wins over the lookup: a locked tool with an unknown name logs nothing.
    tool_->setActionLock(c.locked);
    eng::LogCapture log;
    manager_->executeEffect(tool_, static_cast<int>(listed) + c.indexShift, names, true);
    EXPECT_EQ(journal(), c.ran) << c.what;
    if (*c.logged) {
        EXPECT_EQ(log.count(c.logged), 1u) << c.what;
    } else {
        EXPECT_TRUE(log.lines().empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuteEffectTest,
    ::testing::Values(
        EffectCase{"registered", kittest::kClickEffect, false, 0, {"effect:ToolFixture_Click"}, ""},
        EffectCase{"none", "none", false, 0, {}, "无效果"},
        EffectCase{"unknown name",
                   "ExecuteEffectTest_Missing",
                   false,
                   0,
                   {},
                   "没有找到名为ExecuteEffectTest_Missing的效果"},
        EffectCase{"empty name", "", false, 0, {}, "没有找到名为的效果"},
        EffectCase{"locked tool", kittest::kClickEffect, true, 0, {}, ""},
        EffectCase{"locked tool, unknown name", "ExecuteEffectTest_Missing", true, 0, {}, ""},
        EffectCase{"index below the list", "none", false, -1, {}, ""},
        EffectCase{"index past the list", "", false, 1, {}, ""}));

// The flag is kept in a static member, so it outlasts each call. Passing true and then false makes
// sure that a leftover value cannot satisfy both checks.
TEST_F(ToolManagerTest, EffectsGetTheFlagTheyAreGiven) {
    const ToolManager::Names names = {kittest::kClickEffect};
    manager_->executeEffect(tool_, 0, names, true);
    EXPECT_TRUE(JournalEffect::lastFlag);
    manager_->executeEffect(tool_, 0, names, false);
    EXPECT_FALSE(JournalEffect::lastFlag);
}

}  // namespace
