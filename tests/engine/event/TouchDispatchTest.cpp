/*
 * Sends simulated touches through a Stage and compares the order in which listeners hear them. A
 * listener's answer to the began phase decides whether it gets the later phases, and a swallowing
 * claimer also keeps the touch from those behind it. The tests cover ordering by scene graph and
 * by fixed number, cancelling, transitions, nodes off the stage, and listeners or nodes that
 * change while a touch is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

// Every member, the stage first, is ready before the constructor body runs. The body then starts
// an empty scene and takes one step so that it is running, since listeners on nodes that are not
// running are skipped.
class TouchDispatchTest : public ::testing::Test {
protected:
    TouchDispatchTest() {
        scene = Scene::create();
        director.runWithScene(scene);
        stage.step();
    }

    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A listener that notes every phase under `name` and claims the touch when asked to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The returned value is the claim. The name and the claim are copied into the handler
        // because it is called long after this function has returned.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ".cancelled"); };
        return listener;
    }

    // Ties the recorder to a node, so its turn follows from where the node is drawn and not from
    // when it was added.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claim,
                                         bool swallow = false) {
        EventListenerTouchOneByOne* listener = recorder(name, claim, swallow);
        dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Stage stage;
    Director& director = Director::getInstance();
    EventDispatcher& dispatcher = director.getEventDispatcher();
    Scene* scene = nullptr;
    Journal journal;
};

TEST_F(TouchDispatchTest, TouchesGoFrontToBackAndOnlyClaimersGetTheRest) {
    // Drawn: back, backChild, middle, under (z -1 below front), front.
    Node* front = addNode(scene, 1);
    // back and middle share z 0, so the order of adding decides: middle comes later, is drawn
    // above and hears the touch earlier.
    Node* back = addNode(scene, 0);
    Node* middle = addNode(scene, 0);
    Node* backChild = addNode(back, 5);
    // The negative z puts this node behind its parent only. It is still drawn as part of front's
    // branch, so it hears the touch before middle.
    Node* under = addNode(front, -1);
    listenOn(back, "back", true);
    listenOn(backChild, "backChild", true, true);
    listenOn(middle, "middle", false);
    listenOn(under, "under", false);
    listenOn(front, "front", true);

    // front claims without swallowing, so the touch goes on. backChild claims and swallows, and so
    // back hears nothing although it would have claimed as well.
    stage.touchDown({10, 10});
    EXPECT_EQ(journal, (Journal{"front.began", "under.began", "middle.began", "backChild.began"}));
    journal.clear();
    stage.touchMove({12, 10});
    stage.touchUp({12, 10});
    EXPECT_EQ(journal, (Journal{"front.moved", "backChild.moved", "front.ended", "backChild.ended"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesComeByNumberAroundTheSceneGraph) {
    // The listeners are added out of order on purpose. Negative numbers must come before the scene
    // graph and positive ones after it, each side in rising order.
    dispatcher.addEventListenerWithFixedPriority(recorder("5", false), 5);
    dispatcher.addEventListenerWithFixedPriority(recorder("-3", false), -3);
    dispatcher.addEventListenerWithFixedPriority(recorder("2", false), 2);
    dispatcher.addEventListenerWithFixedPriority(recorder("-10", false), -10);
    listenOn(addNode(scene, 0), "node", false);
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"-10.began", "-3.began", "node.began", "2.began", "5.began"}));

    journal.clear();
    // This one falls between -10 and -3 and swallows what it claims, so -3, the node, 2 and 5 stay
    // silent. -10 hears only the beginning, as it does not claim.
    dispatcher.addEventListenerWithFixedPriority(recorder("-5", true, true), -5);
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"-10.began", "-5.began", "-5.ended"}));
}

TEST_F(TouchDispatchTest, ACancelledTouchReachesTheCancelOrElseTheEndHandler) {
    listenOn(addNode(scene, 1), "withCancel", true);
    EventListenerTouchOneByOne* plain = listenOn(addNode(scene, 0), "plain", true);
    // With no cancel handler set, the cancel must arrive at the end handler instead, so that a
    // claimer still learns that its touch is over.
    plain->onTouchCancelled = nullptr;
    stage.touchDown({1, 1});
    stage.touchCancel();
    EXPECT_EQ(journal, (Journal{"withCancel.began", "plain.began", "withCancel.cancelled", "plain.ended"}));
    EXPECT_FALSE(dispatcher.isTouchHeld());
}

TEST_F(TouchDispatchTest, NoTouchIsDispatchedDuringATransition) {
    listenOn(addNode(scene, 0), "old", true);
    stage.touchDown({1, 1});
    Scene* incoming = Scene::create();
    // The listener is added while its scene is still waiting to come on, and it must work once the
    // transition is done.
    listenOn(addNode(incoming, 0), "new", true);
    director.replaceScene(TransitionFade::create(0.5f, incoming));
    stage.step();
    ASSERT_TRUE(director.isInTransition());

    // The touch held from before ends as a cancel; a new one reaches nobody.
    stage.touchUp({1, 1});
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"old.began", "old.cancelled"}));

    // This is the whole length of the fade, so the incoming scene is now the running one and the
    // old listener hears no more.
    stage.advance(0.5);
    ASSERT_FALSE(director.isInTransition());
    journal.clear();
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"new.began", "new.ended"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesNotRunningAreSkipped) {
    // No parent holds this node yet, so the pointer has to keep it alive until it joins the scene.
    RefPtr<Node> loose = Node::create();
    listenOn(loose, "loose", true);
    Node* onStage = addNode(scene, 0);
    listenOn(onStage, "onStage", false);
    EventListenerTouchOneByOne* disabled = listenOn(addNode(scene, 0), "disabled", true);
    disabled->setEnabled(false);
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"onStage.began"}));

    // Off the stage without cleanup the listener stays, skipped until the node is back.
    RefPtr<Node> kept = onStage;
    // The pointer above keeps the node alive while it has no parent.
    onStage->removeFromParentAndCleanup(false);
    scene->addChild(loose);
    journal.clear();
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"loose.began", "loose.ended"}));
    // With z 1 the node comes back in front of loose and hears the touch first. It does not claim,
    // so loose hears it too.
    scene->addChild(onStage, 1);
    journal.clear();
    stage.touchDown({1, 1});
    EXPECT_EQ(journal, (Journal{"onStage.began", "loose.began"}));
}

TEST_F(TouchDispatchTest, RemovingListenersDuringDispatchIsSafe) {
    Node* front = addNode(scene, 1);
    Node* back = addNode(scene, 0);
    EventListenerTouchOneByOne* backListener = listenOn(back, "back", true);
    EventListenerTouchOneByOne* frontListener = listenOn(front, "front", true);
    // The handler replaces the recorder's own and removes the very listener that is running it.
    // Its claim then counts for nothing: no end follows, and back is gone before its turn.
    frontListener->onTouchBegan = [this, &backListener, &frontListener](Touch*, Event*) {
        journal.push_back("front.began");
        dispatcher.removeEventListener(backListener);
        dispatcher.removeEventListener(frontListener);
        return true;
    };
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"front.began"}));
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, AClaimerMayRemoveItsOwnNodeWhenTheTouchEnds) {
    Node* button = addNode(scene, 0);
    EventListenerTouchOneByOne* listener = listenOn(button, "button", true);
    listener->onTouchEnded = [this, button](Touch*, Event*) {
        journal.push_back("button.ended");
        // Removing the node takes its listener along, which is why the count below falls to zero
        // although the handler is still running.
        button->removeFromParent();
    };
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"button.began", "button.ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, AClaimerDisabledMidTouchHearsNothingMoreOfIt) {
    // A drag that ends itself on reaching a target runs its own end and then switches off; the
    // real release must not end it a second time.
    Node* front = addNode(scene, 1);
    Node* back = addNode(scene, 0);
    listenOn(back, "back", true);
    EventListenerTouchOneByOne* bottle = listenOn(front, "bottle", true);
    bottle->onTouchMoved = [this, bottle](Touch*, Event*) {
        journal.push_back("bottle.moved");
        // The null arguments are fine here because the recorder's end handler uses neither of
        // them.
        bottle->onTouchEnded(nullptr, nullptr);
        bottle->setEnabled(false);
    };
    stage.touchDown({1, 1});
    stage.touchMove({5, 1});
    stage.touchMove({9, 1});
    stage.touchUp({9, 1});
    // The first move gives bottle its move and its own end, then back its move. The second move
    // and the release reach back alone, as bottle is switched off by then.
    EXPECT_EQ(journal, (Journal{"bottle.began", "back.began", "bottle.moved", "bottle.ended", "back.moved",
                                "back.moved", "back.ended"}));

    // Enabled again, it takes the next touch as usual.
    journal.clear();
    bottle->setEnabled(true);
    bottle->onTouchMoved = nullptr;
    stage.tap({1, 1});
    EXPECT_EQ(journal, (Journal{"bottle.began", "back.began", "bottle.ended", "back.ended"}));
}

TEST(TouchAcrossStagesTest, ATouchHeldWhenAStageEndsDoesNotBlockTheNextStage) {
    // Each stage is destroyed with the touch still down. If that touch were still held in the
    // second run, the new one would not begin and the count would stay at 0.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Stage stage;
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        stage.step();
        int began = 0;
        auto* listener = EventListenerTouchOneByOne::create();
        // Counts and claims in one go, since the raised count is always above zero.
        listener->onTouchBegan = [&began](Touch*, Event*) { return ++began > 0; };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
        stage.touchDown({1, 1});
        EXPECT_EQ(began, 1);
    }
}

}  // namespace
}  // namespace eng
