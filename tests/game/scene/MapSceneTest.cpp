/*
 * Runs the street map scene on a simulated stage and checks its scrolling, markers, car, dialog,
 * particles and bride. A test first calls showMap, which writes the scene and model ids into the
 * shared GameData, shows the scene and stores the pointers that the other helpers read. The marker
 * tests then share one path: scroll the house into view, step a frame, tap, and look at the scene
 * just before and just after three seconds have passed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/LoadingScene.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/scene/DressScene.h"
#include "Classes/scene/HomeScene.h"
#include "Classes/scene/MakeUpScene.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/MixDrinkGame.h"
#include "Classes/scene/ShareScene.h"
#include "Classes/scene/SpaScene.h"
#include "Classes/scene/WeddingRoom.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::findChild;
using gametest::findWidget;
using gametest::SceneTestStage;

class MapSceneTest : public ::testing::Test {
protected:
    explicit MapSceneTest(eng::Size frame = {640, 960}) : env(frame) {}

    // Both ids must be in GameData before the scene is created, because the scene picks its
    // opening scroll place and its bride from them. Each call replaces map and scroll, so pointers
    // taken from an earlier map must not be used after it.
    MapScene* showMap(int sceneId, int modelId = 2) {
        SingleTon<GameData>::getInstance()->setSceneID(sceneId);
        SingleTon<GameData>::getInstance()->setModelId(modelId);
        map = env.show<MapScene>(MapScene::scene());
        scroll = findChild<eng::ui::ScrollView>(map->getContentLayer());
        return map;
    }

    // Reads the scroll place back as a percentage. The inner container sits at x 0 at the left end
    // and at minus the range at the right end: with an inner width of 2640 and a view of 640 the
    // range is 2000, and x -300 gives 15. The street must be wider than the view, or the range is
    // zero and the division has no meaning.
    float scrollPercent() const {
        const float range = scroll->getInnerContainerSize().width - scroll->getContentSize().width;
        return -100 * scroll->getInnerContainerPosition().x / range;
    }
    // Gives null both when no child has the tag and when the child isn't a button. The tags are
    // the scene ids, so the kScene constants can be passed directly.
    eng::ui::Button* marker(int tag) const {
        return dynamic_cast<eng::ui::Button*>(scroll->getChildByTag(tag));
    }
    // Looks at direct children only and compares the name in the armature data, not the node name,
    // so the caller must pass the very layer that holds the armature: the inner container for the
    // street and the car, the UI layer for the bride.
    eng::Armature* armatureNamed(eng::Node* parent, const std::string& name) const {
        for (eng::Node* child : parent->getChildren()) {
            auto* armature = dynamic_cast<eng::Armature*>(child);
            if (armature && armature->getArmatureData()->name == name) return armature;
        }
        return nullptr;
    }
    void tapMarker(int tag) { env.stage().tap(SceneTestStage::centreOf(marker(tag))); }
    Dialog* dialog() const { return findChild<Dialog>(map); }

    SceneTestStage env;
    MapScene* map = nullptr;
    eng::ui::ScrollView* scroll = nullptr;
};

TEST_F(MapSceneTest, ArrivingFromAnActivityOpensAtItsPlaceAtOnce) {
    const struct {
        int sceneId;
        float percent;
    } cases[] = {{1, 15}, {2, 28.5f}, {3, 44.5f}, {4, 57.3f}, {5, 70.1f}, {6, 83.0f}, {7, 100}};
    for (const auto& c : cases) {
        showMap(c.sceneId);
        EXPECT_NEAR(scrollPercent(), c.percent, 0.01) << "scene id " << c.sceneId;
        // A second later the place must be the same: a glide that merely passed or ended there
        // would fail one of the two checks.
        env.stage().advance(1.0);
        EXPECT_NEAR(scrollPercent(), c.percent, 0.01) << "scene id " << c.sceneId;
    }
}

TEST_F(MapSceneTest, ArrivingFromHomeGlidesToFifteenPercentOverSixSeconds) {
    showMap(kSceneHome);
    eng::Node* background = map->getBgLayer()->getChildren().at(0);
    env.stage().advance(3.0);
    EXPECT_GT(scrollPercent(), 0);
    EXPECT_LT(scrollPercent(), 15);
    // The background follows at a fifth of the street's speed: with the inner container at x -300
    // it stands at -60.
    EXPECT_FLOAT_EQ(background->getPositionX(), scroll->getInnerContainerPosition().x * 0.2f);
    // Capturing starts only here, so the line with the final percentage has to come from the
    // second half of the glide.
    eng::LogCapture log;
    env.stage().advance(3.0);
    EXPECT_NEAR(scrollPercent(), 15, 0.01);
    EXPECT_TRUE(log.contains("==== Percent : 15.00 ===="));
}

TEST_F(MapSceneTest, StreetIsScaledToTheFrameHeightAndItsMarkersSitOnTheHouses) {
    showMap(1);
    const float scale = 960.0f / 1136;
    EXPECT_FLOAT_EQ(MapScene::mapScale(), scale);
    eng::Armature* street = armatureNamed(scroll->getInnerContainer(), "map");
    ASSERT_NE(street, nullptr);
    // The scrollable width stays 20 below the scaled street width: a street 4000 wide gives 4000 *
    // 0.845 - 20, about 3360.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, street->getContentSize().width * scale - 20);
    for (int tag = 0; tag < MapScene::kMarkerCount; ++tag) {
        ASSERT_NE(marker(tag), nullptr) << tag;
        EXPECT_FLOAT_EQ(marker(tag)->getPositionX(), MapScene::housePositions[tag].x * scale) << tag;
    }
}

TEST_F(MapSceneTest, HomeMarkerChangesTheSceneThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(0);
    env.stage().step();
    const int voice = env.lastEffectId("sound/model/map/map_molly.mp3");
    EXPECT_NE(voice, -1);
    env.clearSounds();
    tapMarker(kSceneHome);
    EXPECT_EQ(env.effectsPlayed("sound/ui/magic.mp3"), 1u);
    EXPECT_NE(findChild<eng::ParticleSystem>(scroll->getInnerContainer()), nullptr);
    // The checks at 2.9 and 3.05 seconds enclose the three second delay: until then the map runs
    // and the greeting may not be cut off, after it both the stop and the loading scene must have
    // happened.
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    EXPECT_FALSE(env.effectStopped(voice));
    env.stage().advance(0.15);
    EXPECT_TRUE(env.effectStopped(voice));
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneHome);
    EXPECT_NE(env.runUntilRunning<HomeScene>(8.0), nullptr);
}

TEST_F(MapSceneTest, DressUpMarkerLeadsToTheDressUpThreeSecondsAfterItsTap) {
    showMap(1);
    // The marker has to be on screen to receive the tap; sceneScrollPercents holds the place for
    // this scene id, and the step lets the jump take effect before centreOf reads the marker.
    scroll->jumpToPercentHorizontal(MapScene::sceneScrollPercents[kSceneDress]);
    env.stage().step();
    tapMarker(kSceneDress);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneDress);
    EXPECT_NE(env.runUntilRunning<DressScene>(8.0), nullptr);
}

TEST_F(MapSceneTest, SpaMarkerLeadsToTheSpaThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(MapScene::sceneScrollPercents[kSceneSpa]);
    env.stage().step();
    tapMarker(kSceneSpa);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneSpa);
    EXPECT_NE(env.runUntilRunning<SpaScene>(8.0), nullptr);
    EXPECT_GE(env.musicPlayed("sound/bg/bath&spa.mp3"), 1u);
}

TEST_F(MapSceneTest, MakeUpMarkerLeadsToTheMakeUpThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(MapScene::sceneScrollPercents[kSceneMakeUp]);
    env.stage().step();
    tapMarker(kSceneMakeUp);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneMakeUp);
    EXPECT_NE(env.runUntilRunning<MakeUpScene>(8.0), nullptr);
}

TEST_F(MapSceneTest, DrinksMarkerLeadsToTheChampagneTowerThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(50);  // the drinks house in the middle of the screen
    env.stage().step();
    tapMarker(kSceneMixDrink);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneMixDrink);
    EXPECT_NE(env.runUntilRunning<MixDrinkGame>(8.0), nullptr);
}

TEST_F(MapSceneTest, WeddingRoomMarkerLeadsToTheRoomThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(MapScene::sceneScrollPercents[kSceneWeddingRoom]);
    env.stage().step();
    tapMarker(kSceneWeddingRoom);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneWeddingRoom);
    EXPECT_NE(env.runUntilRunning<WeddingRoom>(8.0), nullptr);
}

TEST_F(MapSceneTest, PhotoMarkerLeadsToThePhotoStudioThreeSecondsAfterItsTap) {
    showMap(1);
    scroll->jumpToPercentHorizontal(100);
    env.stage().step();
    tapMarker(kScenePhoto);
    env.stage().advance(2.9);
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    env.stage().advance(0.15);
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kScenePhoto);
    EXPECT_NE(env.runUntilRunning<ShareScene>(8.0), nullptr);
}

TEST_F(MapSceneTest, AfterAMarkerTapOtherMarkersTheBarAndTheBackKeyDoNothing) {
    showMap(1);
    scroll->jumpToPercentHorizontal(0);
    env.stage().advance(0.6);  // the bar has slid in
    tapMarker(kSceneHome);
    eng::LogCapture log;
    tapMarker(kSceneBath);
    env.stage().pressBack();
    auto* bar = findChild<CommonUI>(map->getUILayer());
    ASSERT_NE(bar, nullptr);
    env.stage().tap(SceneTestStage::centreOf(findWidget(bar->getRootWidget(), "pubic_btn_more")));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(env.device().moreGames->shown.empty());
    // Runs past the three seconds, so a second destination queued by the later tap would have
    // shown itself in the log or the scene id.
    env.stage().advance(3.1);
    EXPECT_FALSE(log.contains("undefine btn : 1"));
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneHome);
}

TEST_F(MapSceneTest, DestinationsNotBuiltYetAreLoggedAndTheMapStays) {
    showMap(1);
    for (int id : {8, -1}) {
        eng::LogCapture log;
        map->gotoScene(id);
        EXPECT_TRUE(log.contains("undefine btn : " + std::to_string(id))) << id;
    }
    // One step gives a wrongly requested scene change the chance to happen; the map must still run
    // and the stored id must remain the 1 given to showMap.
    env.stage().step();
    EXPECT_EQ(SceneTestStage::runningLayer<MapScene>(), map);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), 1);
}

TEST_F(MapSceneTest, CarDrivesTenPerFrameAndWrapsOnlyPastTenThousand) {
    showMap(1);
    eng::Armature* car = armatureNamed(scroll->getInnerContainer(), "car");
    ASSERT_NE(car, nullptr);
    // The street is narrower than 10000, so the car drives on beyond its end for a while before it
    // wraps.
    EXPECT_LT(scroll->getInnerContainerSize().width, 10000);
    const float start = car->getPositionX();
    env.stage().step();
    EXPECT_FLOAT_EQ(car->getPositionX(), start + 10);
    // The frame limit ends the loop if the car stops moving; from -500 a full run takes 10500 / 10
    // = 1050 frames, well under 2000. The car must land exactly on 10000, so its start must be a
    // multiple of ten.
    for (int frames = 0; car->getPositionX() < 10000 && frames < 2000; ++frames) env.stage().step();
    EXPECT_FLOAT_EQ(car->getPositionX(), 10000);
    // At exactly 10000 the car hasn't wrapped yet; the next ten put it past the limit and send it
    // to x -500.
    env.stage().step();
    EXPECT_FLOAT_EQ(car->getPositionX(), -500);
    EXPECT_FLOAT_EQ(car->getPositionY(), 200);
}

TEST_F(MapSceneTest, BarComesWithoutItsMapButtonAndBackAsksForTheMainMenu) {
    showMap(1);
    auto* bar = findChild<CommonUI>(map->getUILayer());
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(findWidget(bar->getRootWidget(), "pubic_btn_map")->isVisible());
    env.clearSounds();
    env.stage().pressBack();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getFuncType(), MAIN_MENU);
    // One press reaches the hook on key down and on key up; the second finds the dialog up.
    EXPECT_EQ(env.effectsPlayed("sound/ui/button_common2.mp3"), 2u);
    EXPECT_EQ(env.device().analytics->screens.back(), "pelvane3.1_street");
}

TEST_F(MapSceneTest, YesToTheMainMenuLeadsHomeAndLeavesTheGreetingPlaying) {
    showMap(1);
    const int voice = env.lastEffectId("sound/model/map/map_molly.mp3");
    env.stage().pressBack();
    env.stage().advance(0.6);
    env.stage().tap(SceneTestStage::centreOf(findWidget<eng::ui::Button>(dialog(), "pubic_btn_yes")));
    env.stage().advance(0.6);
    EXPECT_FALSE(env.effectStopped(voice));
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_NE(env.runUntilRunning<HomeScene>(8.0), nullptr);
}

TEST_F(MapSceneTest, WarmAirScrollsWithTheStreetAndStaysOverItsHouse) {
    // Pixels are compared later, so drawing has to be switched on.
    eng::Director::getInstance().setRenderEnabled(true);
    showMap(1);
    auto* warmAir = findChild<eng::ParticleSystem>(scroll->getInnerContainer());
    ASSERT_NE(warmAir, nullptr);
    // Where the puffs rise in the middle of the screen, clear of its edges, with nothing over them.
    scroll->jumpToPercentHorizontal(19);
    env.stage().advance(3.0);
    // The UI layer holds the snow and the bride, which could cover the puffs or change between the
    // compared pictures.
    map->getUILayer()->setVisible(false);
    const float before = scroll->getInnerContainerPosition().x;
    const gametest::PixelChange puffs = SceneTestStage::pixelsChangedBy(warmAir);
    ASSERT_GT(puffs.count(), 1000u);
    scroll->jumpToPercentHorizontal(20);
    const float moved = scroll->getInnerContainerPosition().x - before;
    // One percent more must shift the street by over 30 points, so that a shift of the puffs
    // stands out from the tolerance of 2. That needs a scroll range above 3000.
    ASSERT_LT(moved, -30);
    EXPECT_NEAR(SceneTestStage::pixelsChangedBy(warmAir).meanX(), puffs.meanX() + moved, 2.0);
}

TEST_F(MapSceneTest, UnknownModelIdIsLoggedAndTheFirstBrideStandsIn) {
    // Must exist before showMap, since the unknown id is reported while the scene is set up.
    eng::LogCapture log;
    showMap(1, 9);
    EXPECT_TRUE(log.contains("unknown model id 9"));
    EXPECT_NE(armatureNamed(map->getUILayer(), "Isabel_ld"), nullptr);
    EXPECT_EQ(env.effectsPlayed("sound/model/map/map_isabel.mp3"), 1u);
}

struct FrameCase {
    eng::Size frame;
    // The width the scene sees once the frame is scaled to a height of 960: 768x1024 gives 960 *
    // 768 / 1024 = 720, and the snow then hangs at x 360.
    float visibleWidth;
};

// Runs the map once for each frame size and hands the frame from the parameter to the base fixture
// before its stage is built.
class MapSceneFrameTest : public MapSceneTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    MapSceneFrameTest() : MapSceneTest(GetParam().frame) {}
};

TEST_P(MapSceneFrameTest, BrideStandsInTheCornerAndSnowFallsFromTheTopEdge) {
    showMap(1, 4);
    eng::Armature* bride = armatureNamed(map->getUILayer(), "TWNO2207_Eva");
    ASSERT_NE(bride, nullptr);
    EXPECT_EQ(bride->getPosition(), eng::Vec2(220, 150));
    EXPECT_FLOAT_EQ(bride->getScale(), 1.3f * 960 / 1136);
    EXPECT_EQ(bride->getAnimation()->getCurrentMovementID(), "map");
    env.stage().advance(1.3);
    EXPECT_EQ(bride->getAnimation()->getCurrentMovementID(), "standby");
    auto* snow = findChild<eng::ParticleSystem>(map->getUILayer());
    ASSERT_NE(snow, nullptr);
    EXPECT_NEAR(snow->getPositionX(), GetParam().visibleWidth / 2, 0.01);
    EXPECT_NEAR(snow->getPositionY(), 960, 0.01);
    EXPECT_EQ(snow->getLocalZOrder(), 101);
}

INSTANTIATE_TEST_SUITE_P(Frames, MapSceneFrameTest,
                         ::testing::Values(FrameCase{{640, 960}, 640}, FrameCase{{768, 1024}, 720}));

}  // namespace
