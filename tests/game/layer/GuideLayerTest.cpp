/*
 * Checks how GuideLayer picks and places the chosen bride, shows its card, handles taps and leaves
 * the scene. The fixture runs a scene on a simulated stage, and addGuide puts the overlay in front
 * of a touch-counting node, so a touch the overlay lets through shows up as a number. The bride
 * exists as soon as create returns, while the card appears only once the overlay is on the running
 * stage. Timing is checked by stepping frames of 1/60 s, so the expected positions and frame
 * counts depend on how many steps a test has taken.
 */
#include "Classes/layer/GuideLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/GameData.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {

// Has to match the tag the layer gives its card. If the two drift apart, card() returns null, and
// the tests that expect no card would pass without proving anything.
constexpr int kCardTag = 1001;

// The guide's brides and cards from the test data (cards 60 x 40 and 60 x 50), a running scene
// with a catcher at the back, and the chosen bride in the record.
class GuideLayerTest : public ::testing::Test {
protected:
    // The old asset root is read in the initializer list, before the body replaces it, so the
    // destructor can put it back. Purging the reader makes armature files load from this root.
    explicit GuideLayerTest(eng::Size frame = {640, 960})
        : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()), stage(frame) {
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/game/guide");
        eng::ArmatureFileReader::getInstance().purge();
        scene = runningScene();
        // Runs one frame so that the scene is in place before a test adds its guide.
        stage.step();
    }
    // The singletons outlive the test, so the chosen bride, armature data and asset root are put
    // back here. The stage is a member and still exists while this body runs.
    ~GuideLayerTest() override {
        SingleTon<GameData>::getInstance()->reset();
        eng::ArmatureDataManager::getInstance().removeAll();
        eng::ArmatureFileReader::getInstance().purge();
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    eng::Scene* runningScene() {
        eng::Scene* created = eng::Scene::create();
        eng::Node* back = eng::Node::create();
        back->setContentSize({2000, 2000});
        created->addChild(back);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // Claims whatever touch gets this far. A count of zero therefore means that the overlay in
        // front swallowed it.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesBehind;
            return true;
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                 back);
        eng::Director::getInstance().runWithScene(created);
        return created;
    }
    // The callback is set before the guide joins the scene, so it is ready for the first touch.
    // The scene owns the guide: a test that reads it after it has removed itself must hold a
    // RefPtr.
    GuideLayer* addGuide(GuideLayerType type) {
        GuideLayer* guide = GuideLayer::create(type);
        guide->setCallback([this] { ++callbacks; });
        scene->addChild(guide);
        return guide;
    }
    static eng::Node* card(GuideLayer* guide) { return guide->getChildByTag(kCardTag); }

    std::string previousRoot_;
    eng::Stage stage;
    eng::Scene* scene = nullptr;
    int touchesBehind = 0;
    int callbacks = 0;
};

TEST_F(GuideLayerTest, TheChosenBrideStandsByAtHerStartPlaceAndScale) {
    struct Case {
        long modelId;
        const char* armature;
        float scale;
    };
    // Only model 3 differs in scale, at 0.8. The id goes into the record before create, because
    // that is when the bride is chosen.
    const Case cases[] = {
        {1, "Isabel_ld", 1.0f}, {2, "Molly_ld", 1.0f}, {3, "Jade_ld", 0.8f}, {4, "TWNO2207_Eva", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armature);
        SingleTon<GameData>::getInstance()->setModelId(c.modelId);
        GuideLayer* guide = GuideLayer::create(MODEL_ONLY);
        eng::Armature* bride = guide->getModel();
        ASSERT_NE(bride, nullptr);
        EXPECT_EQ(bride->getName(), c.armature);
        EXPECT_FLOAT_EQ(bride->getScale(), c.scale);
        EXPECT_EQ(bride->getPosition(), eng::Vec2(-200, 100));
        EXPECT_EQ(bride->getLocalZOrder(), 1);
        EXPECT_EQ(bride->getParent(), guide);
        EXPECT_EQ(bride->getAnimation()->getCurrentMovementID(), "standby");
        // The file's data is unloaded again; the bride keeps hers.
        EXPECT_EQ(eng::ArmatureDataManager::getInstance().getArmatureData(c.armature), nullptr);
    }
}

TEST_F(GuideLayerTest, AModelOnlyOverlaySwallowsEveryTouchAndStays) {
    GuideLayer* guide = addGuide(MODEL_ONLY);
    EXPECT_EQ(guide->getOpacity(), 0);
    stage.step();
    EXPECT_EQ(card(guide), nullptr);
    // The bride's place is kept so that the check after two seconds can show she never walks in
    // for this type.
    const eng::Vec2 before = guide->getModel()->getPosition();
    for (const eng::Vec2& point : {eng::Vec2{10, 10}, eng::Vec2{320, 480}, eng::Vec2{630, 950}})
        stage.tap(point);
    stage.advance(2);
    EXPECT_EQ(touchesBehind, 0);
    EXPECT_EQ(guide->getParent(), scene);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(guide->getModel()->getPosition(), before);
}

// Expected places follow from the table: the bride goes from x -200 to 160 or 140. A 40-high card
// starts centred at y -20, just under the bottom edge, and ends at 20, resting on it. For the
// 50-high card these are -25 and 25.
TEST_F(GuideLayerTest, ACardOverlayWalksTheBrideInAndSlidesItsCardUp) {
    struct Case {
        GuideLayerType type;
        float walk;
        float cardHeight;
    };
    for (const Case& c : {Case{MINIGAME_1, 360, 40}, Case{MINIGAME_2, 340, 50}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GuideLayer* guide = addGuide(c.type);
        EXPECT_EQ(guide->getOpacity(), 178);
        eng::Node* shown = card(guide);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getLocalZOrder(), 0);
        EXPECT_EQ(shown->getContentSize().height, c.cardHeight);
        EXPECT_EQ(shown->getPosition(), eng::Vec2(320, -c.cardHeight / 2));
        stage.step(1 + 18);  // the first step of an action starts it, the next 18 take 0.3 s
        EXPECT_TRUE(shown->getPosition().fuzzyEquals({320, c.cardHeight / 2}, 1e-3f));
        // With the 18 frames above this makes 30, or 0.5 s, by which time the bride's walk must be
        // complete.
        stage.step(12);
        EXPECT_TRUE(guide->getModel()->getPosition().fuzzyEquals({-200 + c.walk, 100}, 1e-3f));
        // Takes this guide away so that the next case starts without an overlay.
        guide->removeFromParent();
    }
}

TEST_F(GuideLayerTest, ATapSendsTheCardDownAndTheCallbackRunsOnceWhenItIsGone) {
    // The reference keeps the guide alive after it leaves the scene, so that its parent can still
    // be read below.
    eng::RefPtr<GuideLayer> guide(addGuide(MINIGAME_1));
    stage.advance(0.5);
    stage.touchDown({320, 480});
    int frames = 0;
    // The limit of 60 frames makes a callback that never comes fail the test instead of hanging
    // it.
    while (callbacks == 0 && frames < 60) {
        stage.step();
        ++frames;
        if (frames == 1) stage.touchUp({320, 480});
        if (frames == 5) stage.touchDown({100, 100});  // a second slide-out, which never ends
        if (frames == 6) stage.touchUp({100, 100});
    }
    // The slide starts on the frame after the press and takes twelve more frames of 1/60 s.
    EXPECT_EQ(frames, 1 + 12);
    EXPECT_EQ(guide->getParent(), nullptr);
    // A slide-out begun by the second press at frame 5 would end well within this extra second, so
    // a repeated callback would be counted.
    stage.advance(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(touchesBehind, 0);
}

// The fade lasts 1 s. At 0.5 s the card must still be missing, and at 1.1 s the new scene is
// running and the card is there.
TEST_F(GuideLayerTest, AnOverlayAddedBeforeTheEnteringTransitionEndsShowsItsCardAfterIt) {
    eng::Scene* next = eng::Scene::create();
    GuideLayer* guide = GuideLayer::create(MINIGAME_2);
    next->addChild(guide);
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(1.0f, next));
    stage.advance(0.5);
    EXPECT_EQ(card(guide), nullptr);
    stage.advance(0.6);
    ASSERT_EQ(eng::Director::getInstance().getRunningScene(), next);
    EXPECT_NE(card(guide), nullptr);
}

TEST_F(GuideLayerTest, ATapWithNoCardToSendAwayRemovesTheOverlayAtOnce) {
    eng::Node* detached = eng::Node::create();
    GuideLayer* early = GuideLayer::create(MINIGAME_1);  // not on the stage: its card is not there yet
    early->setCallback([this] { ++callbacks; });
    detached->addChild(early);
    // Calling the handler directly stands in for a tap, since a detached node gets none. Null
    // arguments are accepted on this path.
    EXPECT_TRUE(early->onTouchBegan(nullptr, nullptr));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(detached->getChildrenCount(), 0u);

    eng::LogCapture log;
    // The root changes only now, so the guide made above still had its files. The fixture's
    // destructor restores the root.
    eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/game/util");  // no cards, no brides
    eng::RefPtr<GuideLayer> cardless(addGuide(MINIGAME_2));
    EXPECT_EQ(card(cardless), nullptr);
    stage.tap({320, 480});
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(cardless->getParent(), nullptr);
}

TEST_F(GuideLayerTest, AnUnknownTypeDimsShowsNoCardAndLogsATap) {
    eng::LogCapture log;
    // The value 5 lies outside the handled types. The overlay still dims and swallows touches, but
    // a tap neither removes it nor runs a slide-out.
    GuideLayer* guide = addGuide(static_cast<GuideLayerType>(5));
    EXPECT_EQ(guide->getOpacity(), 178);
    stage.advance(0.5);
    EXPECT_EQ(card(guide), nullptr);
    stage.tap({320, 480});
    EXPECT_TRUE(log.contains("==== undefine type : 5 ===="));
    EXPECT_EQ(guide->getParent(), scene);
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(GuideLayerTest, LeavingTheStageIsLogged) {
    GuideLayer* guide = addGuide(MODEL_ONLY);
    // Capturing starts after the guide is added, so the message can only come from the removal.
    eng::LogCapture log;
    guide->removeFromParent();
    EXPECT_TRUE(log.contains("============= on Exit"));
}

TEST_F(GuideLayerTest, AnUnknownModelIdIsLoggedAndLeavesOutTheBride) {
    // Must precede addGuide, which creates the guide and looks up the bride. The missing bride
    // does not stop the card from being shown.
    SingleTon<GameData>::getInstance()->setModelId(9);
    eng::LogCapture log;
    GuideLayer* guide = addGuide(MINIGAME_1);
    EXPECT_EQ(guide->getModel(), nullptr);
    EXPECT_TRUE(log.contains("no bride for model id 9"));
    EXPECT_NE(card(guide), nullptr);
}

// A window wider than the design: the bride keeps her distance from the left and bottom edges,
// the card stays centred.
class GuideLayerWideTest : public GuideLayerTest {
protected:
    GuideLayerWideTest() : GuideLayerTest({720, 960}) {}
};

TEST_F(GuideLayerWideTest, TheBrideIsAnchoredLeftAndTheCardCentred) {
    GuideLayer* guide = addGuide(MINIGAME_1);
    // Both places are read before any further frame, so these are the starting points. The card's
    // x is half of 720, while the bride's is the same as in the 640-wide frame.
    EXPECT_EQ(guide->getModel()->getPosition(), eng::Vec2(-200, 100));
    EXPECT_EQ(card(guide)->getPosition(), eng::Vec2(360, -20));
}

}  // namespace
