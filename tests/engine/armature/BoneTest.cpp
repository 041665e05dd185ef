/*
 * Checks how bones place, swap, name, fade and order their displays. The fixture supplies a
 * running scene; a test then changes a bone or the armature, runs frames where time matters, and
 * compares transforms, display nodes, opacity or logged messages. Displays are child nodes of
 * their bone but are not entered with it, so the fading tests either enter and leave them by hand
 * or let the bone do so around an action.
 */
#include <gtest/gtest.h>

#include "engine/action/IntervalActions.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "tests/engine/armature/ArmatureTestSupport.h"

namespace eng {
namespace {

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using BoneTest = ArmatureTest;

TEST_F(BoneTest, ChildBonesComposeTheirParentsTransforms) {
    Armature* armature = addTwoBones({100, 200});
    ASSERT_TRUE(armature);
    Bone* body = armature->getBone("body");
    Bone* arm = armature->getBone("arm");
    ASSERT_TRUE(body && arm);
    EXPECT_EQ(arm->getParentBone(), body);
    ASSERT_EQ(body->getChildBones().size(), 1u);
    EXPECT_EQ(body->getChildBones()[0], arm);
    EXPECT_EQ(body->getParentBone(), nullptr);
    EXPECT_FLOAT_EQ(body->getBoneData()->scaleX, 2);

    // body: at (0, 20), scale 2. arm: (40, 0) on the body, turned 90 degrees clockwise.
    expectNear(body->convertToWorldSpace(Vec2::ZERO), {100, 220});
    // The body doubles the arm's 40 to 80, so the arm stands at x 100 + 80 = 180. Its point (10,
    // 0) turns clockwise to (0, -10) and doubles to (0, -20), giving y 200; (0, 5) turns to (5, 0)
    // and doubles to 10, giving x 190.
    expectNear(arm->convertToWorldSpace(Vec2::ZERO), {180, 220});
    expectNear(arm->convertToWorldSpace({10, 0}), {180, 200});
    expectNear(arm->getNodeToWorldTransform().apply(Vec2{0, 5}), {190, 220});

    armature->setScale(0.5f);
    armature->setPosition(0, 0);
    // Seen from the armature that point lies at (80, 0), and half of it is (40, 0). No frame runs
    // in between, so the transform has to follow the new scale and position on demand.
    expectNear(arm->convertToWorldSpace({10, 0}), {40, 0});
}

TEST_F(BoneTest, ForcedHideShowsNothingAndMovementsDoNotBringTheDisplayBack) {
    Armature* armature = addTwoBones();
    Bone* arm = armature->getBone("arm");
    ASSERT_NE(arm->getDisplayRenderNode(), nullptr);
    // Passing true holds the choice against the movement's display keys; the call with index 1
    // below passes false and hands the display back to them.
    arm->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    // "nod" switches the arm's display at its key frames 0 and 10.
    armature->getAnimation()->play("nod");
    stage.step(30);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);

    arm->changeDisplayWithIndex(1, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), arm->getDisplay(1));
    armature->getAnimation()->play("nod", 0);
    stage.step(21);  // past frame 10, whose key frame shows display 0
    EXPECT_EQ(arm->getDisplayIndex(), 0);
}

TEST_F(BoneTest, ANewDisplayReplacesTheOneAtItsIndex) {
    Armature* armature = addTwoBones();
    Bone* arm = armature->getBone("arm");
    // Replacing takes the old display off the bone; this reference keeps the node alive for the
    // parent check below.
    RefPtr<Node> old = arm->getDisplay(0);
    Node* fresh = Node::create();
    arm->addDisplay(fresh, 0);
    EXPECT_EQ(arm->getDisplayCount(), 2);
    EXPECT_EQ(arm->getDisplay(0), fresh);
    EXPECT_EQ(arm->getDisplayRenderNode(), fresh);
    EXPECT_EQ(fresh->getParent(), arm);
    EXPECT_EQ(old->getParent(), nullptr);

    Node* appended = Node::create();
    // An index past the end appends: with two displays, 7 lands at 2 and leaves no gap.
    arm->addDisplay(appended, 7);
    EXPECT_EQ(arm->getDisplayCount(), 3);
    EXPECT_EQ(arm->getDisplay(2), appended);
    EXPECT_EQ(arm->getDisplayName(2), "");

    // Capturing starts here so that just the three refused calls are counted. Each logs once and
    // leaves the displays as they were; index 3 is refused because three displays end at 2.
    LogCapture logs;
    arm->addDisplay(fresh, 1);  // already shown at 0
    arm->addDisplay(nullptr, 0);
    arm->changeDisplayWithIndex(3, false);
    EXPECT_EQ(arm->getDisplayCount(), 3);
    EXPECT_EQ(arm->getDisplayRenderNode(), fresh);
    EXPECT_EQ(logs.count("bone 'arm'"), 3u);
}

TEST_F(BoneTest, DisplayNamesAreReadAndWrittenPerArmature) {
    Armature* first = addTwoBones();
    Armature* second = addTwoBones();
    Bone* arm = first->getBone("arm");
    EXPECT_EQ(arm->getDisplayName(0), "arm");
    EXPECT_EQ(arm->getDisplayName(1), "arm_alt");
    EXPECT_EQ(first->getBone("body")->getDisplayName(0), "pictures/body.png");
    arm->setDisplayName(1, "content/mix/arm/3_2.png");
    EXPECT_EQ(arm->getDisplayName(1), "content/mix/arm/3_2.png");
    // Both armatures come from the same file, so a name written through one must not show in the
    // other.
    EXPECT_EQ(second->getBone("arm")->getDisplayName(1), "arm_alt");

    LogCapture logs;
    EXPECT_EQ(arm->getDisplayName(5), "");
    arm->setDisplayName(-1, "x");
    EXPECT_TRUE(
        logs.contains("Armature 'two_bones' (two_bones.ExportJson): bone 'arm' cannot name display -1"));
}

TEST_F(BoneTest, DisplaysRunActionsOnlyWhileMarkedAsEntered) {
    Armature* armature = addTwoBones();
    Node* display = armature->getBone("arm")->getDisplayRenderNode();
    ASSERT_TRUE(armature->isRunning());
    EXPECT_FALSE(display->isRunning());
    display->runAction(FadeOut::create(0.5f));
    stage.step(10);
    EXPECT_EQ(display->getOpacity(), 255);

    // As the game does for a fade on a bone: mark entered, fade, mark left.
    display->onEnter();
    // The ten steps before entering did not count. Of these 16 the first just starts the action,
    // and 15 steps of 1/60 s are half of the 0.5 s: 255 * 0.5 = 127.5, read as 128. The 15 steps
    // after the pause finish the fade.
    stage.step(16);
    EXPECT_EQ(display->getOpacity(), 128);
    display->onExit();
    stage.step(30);
    EXPECT_EQ(display->getOpacity(), 128);
    display->onEnter();
    stage.step(15);
    EXPECT_EQ(display->getOpacity(), 0);
}

TEST_F(BoneTest, OpacityAndColourCascadeFromTheArmatureToEveryDisplay) {
    Armature* armature = addTwoBones();
    armature->setOpacity(128);
    armature->setColor(Color3B::RED);
    for (const auto& bone : armature->getBones()) {
        for (int i = 0; i < bone->getDisplayCount(); ++i) {
            EXPECT_EQ(bone->getDisplay(i)->getDisplayedOpacity(), 128);
            EXPECT_EQ(bone->getDisplay(i)->getDisplayedColor(), Color3B::RED);
        }
    }
    Node* fresh = Node::create();
    armature->getBone("arm")->addDisplay(fresh, 0);
    // The new display takes on the armature's 128 as it is added, with no frame in between. Its
    // own opacity multiplies with that, so 0 stays 0.
    EXPECT_EQ(fresh->getDisplayedOpacity(), 128);
    fresh->setOpacity(0);
    EXPECT_EQ(fresh->getDisplayedOpacity(), 0);
}

TEST_F(BoneTest, DisplaysStartAtTheFilesOpacityUnderTheBonesOwn) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("drink.ExportJson"));
    Armature* armature = Armature::create("drink");
    ASSERT_NE(armature, nullptr);
    scene->addChild(armature);
    Bone* drink = armature->getBone("drink");
    EXPECT_EQ(armature->getBone("glass")->getDisplay(0)->getOpacity(), 255);
    EXPECT_EQ(drink->getDisplay(0)->getOpacity(), 0);
    EXPECT_EQ(drink->getDisplay(1)->getOpacity(), 128);
    EXPECT_EQ(drink->getDisplay(2)->getOpacity(), 255);

    // A movement's bone opacity and a fade of the display multiply.
    armature->getAnimation()->play("pour");
    stage.step();
    Node* full = drink->getDisplay(0);
    // The display has to be entered for its action to run. It fades from 0 to 255 in 0.1 s, about
    // six frames, well within the ten. Under the movement's 128 it then shows as 255 * 128 / 255 =
    // 128.
    full->onEnter();
    full->runAction(FadeTo::create(0.1f, 255));
    stage.step(10);
    full->onExit();
    EXPECT_EQ(full->getOpacity(), 255);
    EXPECT_EQ(full->getDisplayedOpacity(), 128);

    // A skin put in place of a display keeps its own opacity.
    Skin* fresh = Skin::create("pictures/hat.png");
    drink->addDisplay(fresh, 1);
    EXPECT_EQ(fresh->getOpacity(), 255);
}

TEST_F(BoneTest, BonesAreDrawnInTheirLocalZOrder) {
    Armature* armature = addTwoBones();
    armature->sortAllChildren();
    ASSERT_EQ(armature->getChildrenCount(), 2u);
    EXPECT_EQ(armature->getChildren()[0], armature->getBone("body"));
    EXPECT_EQ(armature->getChildren()[1], armature->getBone("arm"));
    armature->getBone("arm")->setLocalZOrder(-1);
    armature->sortAllChildren();
    EXPECT_EQ(armature->getChildren()[0], armature->getBone("arm"));
}

// (display running before?, a second fade stops the first halfway?) -> the display reaches the
// last fade's opacity, and afterwards runs only if it ran before.
TEST_F(BoneTest, ADisplayRunsForTheLengthOfItsDisplayActions) {
    struct Case {
        bool runningBefore;
        bool restartedHalfway;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        Armature* armature = addTwoBones();
        Bone* arm = armature->getBone("arm");
        Node* display = arm->getDisplayRenderNode();
        if (c.runningBefore) display->onEnter();
        arm->runDisplayAction(FadeTo::create(0.5f, 0));
        EXPECT_TRUE(display->isRunning());
        stage.advance(0.25);
        if (c.restartedHalfway) {
            // The second fade must not take the running state lent by the first for the display's
            // own, or a display that was not running before would be left running at the end.
            arm->stopDisplayActions();
            arm->runDisplayAction(FadeTo::create(0.5f, 255));
            stage.advance(0.25);
            EXPECT_TRUE(display->isRunning()) << c.runningBefore;
        }
        stage.advance(0.6);
        EXPECT_EQ(display->getOpacity(), c.restartedHalfway ? 255 : 0)
            << c.runningBefore << c.restartedHalfway;
        EXPECT_EQ(display->isRunning(), c.runningBefore) << c.runningBefore << c.restartedHalfway;
        armature->removeFromParent();
    }
}

TEST_F(BoneTest, ADisplayActionWaitsWhileTheArmatureIsOffTheStage) {
    Armature* armature = addTwoBones();
    Bone* arm = armature->getBone("arm");
    Node* display = arm->getDisplayRenderNode();
    // Leaving the scene drops its reference, so the test holds one until the armature is added
    // again. Passing false for cleanup below keeps the waiting action, which then resumes on
    // return.
    armature->retain();
    arm->runDisplayAction(FadeTo::create(0.5f, 0));
    stage.advance(0.25);
    armature->removeFromParentAndCleanup(false);
    EXPECT_FALSE(display->isRunning());
    const uint8_t halfway = display->getOpacity();
    stage.advance(1);
    EXPECT_EQ(display->getOpacity(), halfway);
    scene->addChild(armature);
    armature->release();
    stage.advance(0.6);
    EXPECT_EQ(display->getOpacity(), 0);
    EXPECT_FALSE(display->isRunning());
    arm->runDisplayAction(nullptr);
    arm->changeDisplayWithIndex(-1, true);
    arm->runDisplayAction(FadeTo::create(0.5f, 255));  // no display: nothing runs
    stage.advance(0.6);
    // Still 0, so the fade to 255 did not reach the node that the bone no longer shows.
    EXPECT_EQ(display->getOpacity(), 0);
}

}  // namespace
}  // namespace eng
