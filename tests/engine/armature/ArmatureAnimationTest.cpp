/*
 * Plays the movements of a two-bone armature step by step and checks the bones' tweens, the
 * playing state and the reported events. The fixture installs a callback that records each event
 * with the frame it came in, and tests compare the whole list at the end, so an extra or misplaced
 * event fails too. The stage runs 60 steps per second, so a movement at 30 frames per second
 * advances half a frame per step. Unlike an action on a node, a movement already advances in the
 * first step after play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/armature/ArmatureTestSupport.h"

namespace eng {
namespace {

struct Event {
    MovementEventType type;
    std::string movement;
    unsigned frame;
    bool operator==(const Event& o) const {
        return type == o.type && movement == o.movement && frame == o.frame;
    }
};

// Lets a failed comparison print readable events. The names are indexed by the enumerator's value,
// so they must follow the order of MovementEventType and grow with it.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
    return out << names[static_cast<int>(e.type)] << " " << e.movement << " @" << e.frame;
}

class ArmatureAnimationTest : public ArmatureTest {
protected:
    ArmatureAnimationTest() {
        armature = addTwoBones();
        animation = armature->getAnimation();
        start = stage.framesRun();
        animation->setMovementEventCallFunc(
            [this](Armature* source, MovementEventType type, const std::string& id) {
                EXPECT_EQ(source, armature);
                // The frame being run is not yet in framesRun() when the callback fires, so adding
                // one makes the first step frame 1.
                events.push_back({type, id, stage.framesRun() + 1 - start});
            });
    }
    float armRotation() const { return armature->getBone("arm")->getTween().rotation; }
    const BoneTween& bodyTween() const { return armature->getBone("body")->getTween(); }

    Armature* armature = nullptr;
    ArmatureAnimation* animation = nullptr;
    unsigned start = 0;  // events carry the number of the frame after this one they came in
    std::vector<Event> events;
};

using Type = MovementEventType;

TEST_F(ArmatureAnimationTest, KeyFramesAreTweenedLinearlyAtTheMovementsFrameRate) {
    animation->play("nod");  // 30 frames per second: half a frame per step
    // play itself applies frame 0, before any step. As the first movement played, nod begins there
    // without its own blend.
    EXPECT_FLOAT_EQ(bodyTween().x, 0);
    EXPECT_EQ(armature->getBone("arm")->getDisplayIndex(), 1);  // key frame 0 shows display 1 at once
    stage.step(10);
    // Ten steps reach frame 5, halfway between the key frames at 0 and 10: x is 5 and opacity 255
    // / 2 = 127.5, which the render node rounds to 128.
    EXPECT_NEAR(bodyTween().x, 5, 1e-3);
    EXPECT_NEAR(bodyTween().opacity, 127.5, 1e-2);
    EXPECT_EQ(armature->getBone("body")->getDisplayRenderNode()->getDisplayedOpacity(), 128);
    stage.step(10);
    EXPECT_NEAR(bodyTween().x, 10, 1e-3);
    EXPECT_EQ(armature->getBone("body")->getDisplayRenderNode()->getDisplayedOpacity(), 0);
    EXPECT_EQ(armature->getBone("arm")->getDisplayIndex(), 0);
    stage.step(10);
    // Step 30 is frame 15, halfway from y 0 at frame 10 to y -4 at frame 20.
    EXPECT_NEAR(bodyTween().y, -2, 1e-3);
    // The pose moves the bones: the body's origin follows its x and y offsets.
    const Vec2 origin = armature->getBone("body")->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(origin.x, 105, 1e-3);
    EXPECT_NEAR(origin.y, 218, 1e-3);
}

TEST_F(ArmatureAnimationTest, LoopingMovementsWrapWithALoopEventEachTime) {
    animation->play("wave");
    // The arm turns 3 degrees per step, so 15 steps give 45, and step 30 is the end that wraps
    // back to the first frame.
    stage.step(15);
    EXPECT_NEAR(armRotation(), 45, 1e-3);
    stage.step(15);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
    stage.step(30);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FALSE(animation->isComplete());
    const std::vector<Event> expected = {
        {Type::START, "wave", 1}, {Type::LOOP_COMPLETE, "wave", 30}, {Type::LOOP_COMPLETE, "wave", 60}};
    EXPECT_EQ(events, expected);
}

TEST_F(ArmatureAnimationTest, AMovementThatDoesNotLoopCompletesAndHoldsItsLastFrame) {
    animation->play("nod");
    // Nod lasts 20 frames at 30 per second, which is 40 steps. The other 60 must neither move the
    // bones nor send events.
    stage.step(100);
    const std::vector<Event> expected = {{Type::START, "nod", 1}, {Type::COMPLETE, "nod", 40}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isComplete());
    EXPECT_EQ(animation->getCurrentMovementID(), "nod");
    EXPECT_NEAR(bodyTween().y, -4, 1e-3);
}

TEST_F(ArmatureAnimationTest, TheLoopArgumentOverridesTheMovementsOwnSetting) {
    // The second argument is the blend and the third the loop setting: 0 makes the looping wave
    // complete once, and 1 below makes nod loop.
    animation->play("wave", -1, 0);
    stage.step(40);
    // Blend 0 leaves out nod's own blend of 10 frames, so its loops end 40 and 80 steps from here,
    // at 80 and 120.
    animation->play("nod", 0, 1);
    stage.step(80);
    const std::vector<Event> expected = {{Type::START, "wave", 1},
                                         {Type::COMPLETE, "wave", 30},
                                         {Type::START, "nod", 41},
                                         {Type::LOOP_COMPLETE, "nod", 80},
                                         {Type::LOOP_COMPLETE, "nod", 120}};
    EXPECT_EQ(events, expected);
}

TEST_F(ArmatureAnimationTest, ACompleteCallbackMayStartAnotherMovement) {
    animation->setMovementEventCallFunc(
        [this](Armature* source, MovementEventType type, const std::string& id) {
            events.push_back({type, id, stage.framesRun() + 1 - start});
            // play is called while the animation is still reporting the end of nod, so the state
            // it sets must not be overwritten once the callback returns. The START of wave follows
            // in the next frame, 41, and its loop ends at 40 + 30 = 70.
            if (type == Type::COMPLETE && id == "nod") source->getAnimation()->play("wave");
        });
    animation->play("nod");
    stage.step(40);
    EXPECT_EQ(animation->getCurrentMovementID(), "wave");
    EXPECT_TRUE(animation->isPlaying());
    stage.step(30);
    const std::vector<Event> expected = {{Type::START, "nod", 1},
                                         {Type::COMPLETE, "nod", 40},
                                         {Type::START, "wave", 41},
                                         {Type::LOOP_COMPLETE, "wave", 70}};
    EXPECT_EQ(events, expected);
}

TEST_F(ArmatureAnimationTest, ACallbackMayRemoveTheLastReferenceToItsArmature) {
    animation->setMovementEventCallFunc([](Armature* source, MovementEventType type, const std::string&) {
        // The scene holds the last reference, so the animation has to keep its armature alive
        // until its own update is over. Afterwards the fixture's pointer must not be used, which
        // is why the check asks the scene.
        if (type == Type::COMPLETE) source->removeFromParent();
    });
    animation->play("still");
    stage.step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureAnimationTest, BlendingTweensFromThePoseIntoTheFirstFrame) {
    animation->play("wave");
    stage.step(15);
    ASSERT_NEAR(armRotation(), 45, 1e-3);
    animation->play("nod");  // its own blend: 10 frames at 30 per second, 20 steps
    stage.step(10);
    // Half the blend takes the arm from 45 halfway to nod's 0. The body stays at frame 0, because
    // nod's own frames begin only when the blend is over.
    EXPECT_NEAR(armRotation(), 22.5, 1e-3);
    EXPECT_NEAR(bodyTween().x, 0, 1e-3);
    stage.step(10);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
    stage.step(10);
    EXPECT_NEAR(bodyTween().x, 5, 1e-3);

    // With blend 0 the pose jumps to wave's first frame inside play, so x drops from 5 to 0
    // without a step.
    animation->play("wave", 0);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
    EXPECT_NEAR(bodyTween().x, 0, 1e-3);
}

TEST_F(ArmatureAnimationTest, PauseResumeAndStop) {
    animation->play("wave");
    stage.step(6);
    animation->pause();
    EXPECT_FALSE(animation->isPlaying());
    stage.step(10);
    // Six steps of 3 degrees gave 18, and the paused steps add nothing; the four after resume
    // bring it to 30.
    EXPECT_NEAR(armRotation(), 18, 1e-3);
    animation->resume();
    stage.step(4);
    EXPECT_NEAR(armRotation(), 30, 1e-3);
    animation->stop();
    stage.step(60);
    EXPECT_NEAR(armRotation(), 30, 1e-3);
    // stop keeps the pose but clears the movement's name, whereas a completed movement keeps its
    // name.
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_FALSE(animation->isPlaying());
    // Only the START was sent: neither resume nor stop reports an event.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ArmatureAnimationTest, MovementsByIndexAndUnknownMovements) {
    EXPECT_EQ(animation->getMovementCount(), 3);
    animation->playWithIndex(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "nod");
    LogCapture logs;
    animation->play("dance");
    // Valid indices run from 0 to 2, so 3 is the first one out of range. A failed request leaves
    // the current movement in place.
    animation->playWithIndex(3);
    EXPECT_EQ(animation->getCurrentMovementID(), "nod");
    EXPECT_TRUE(logs.contains("Armature 'two_bones' (two_bones.ExportJson): no movement named 'dance'"));
    EXPECT_TRUE(logs.contains("no movement at index 3 of 3"));
}

TEST_F(ArmatureAnimationTest, MovementsWaitWhileTheArmatureIsOffTheStage) {
    animation->play("wave");
    // Removal drops the scene's reference, so the test holds one of its own until the armature has
    // been added again.
    armature->retain();
    armature->removeFromParent();
    stage.step(10);
    EXPECT_NEAR(armRotation(), 0, 1e-3);
    EXPECT_TRUE(events.empty());
    scene->addChild(armature);
    armature->release();
    // The time spent off the stage is not made up: ten steps give 30 degrees, and START arrives
    // only now.
    stage.step(10);
    EXPECT_NEAR(armRotation(), 30, 1e-3);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace eng
