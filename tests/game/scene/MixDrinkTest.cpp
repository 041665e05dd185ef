/*
 * Checks the drink mixing screen and the champagne tower that pours the result. Level tables are
 * turned into tools; dragging a tool onto the bottle stores its choice in the shared GameData, and
 * enough stirring makes the drink and releases the bottle for pouring into the jar. The tower
 * reads the ice and sparkle ids from the same record, fills groups of glass rows from a full jar,
 * and opens the mixing screen when the jar is empty. Because the record outlives a scene, tests
 * that depend on its ids set or clear them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameData.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/FindPosSprite.h"
#include "Classes/layer/GuideLayer.h"
#include "Classes/layer/MixLayer.h"
#include "Classes/mytool_effect/GameToolClasses.h"
#include "Classes/mytool_effect/MyAnimationLogic.h"
#include "Classes/scene/MixDrinkGame.h"
#include "Classes/scene/MixDrinkLayer.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "tests/game/layer/NodeSearch.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::findChild;
using gametest::findWidget;
using gametest::isShown;
using gametest::SceneTestStage;

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

eng::Node* displayOf(eng::Armature* armature, const std::string& bone) {
    eng::Bone* found = armature ? armature->getBone(bone) : nullptr;
    return found ? found->getDisplayRenderNode() : nullptr;
}

// Whether the bone's first display holds the picture, shown or not.
bool showsPicture(eng::Armature* armature, const std::string& bone, const std::string& picture) {
    eng::Bone* found = armature ? armature->getBone(bone) : nullptr;
    auto* skin = found ? dynamic_cast<eng::Skin*>(found->getDisplay(0)) : nullptr;
    // Compares texture pointers, which works because the cache gives one texture per picture path.
    // Display 0 is read rather than the one being drawn.
    return skin && skin->getTexture() == eng::TextureCache::getInstance().addImage(picture);
}

// The mixing layout with the fixture's table: the level reader on its own.
class LevelReader : public MixLayer {
public:
    // Order matters: the layout has to be loaded before loadTools, because the tools are placed in
    // its containers. On failure the half-made layer is deleted by hand, since it isn't yet in the
    // autorelease pool; on success the caller must add it to a parent to keep it.
    static LevelReader* create(const std::string& table) {
        auto* layer = new LevelReader();
        if (!layer->initWithFile(MixDrinkLayer::kLayoutFile)) {
            delete layer;
            return nullptr;
        }
        layer->loadTools(table);
        layer->autorelease();
        return layer;
    }
    // The three model hooks are emptied so that the table can be read without a bottle.
    void initModel() override {}
    void replaceModel() override {}
    void preHideModel() override {}
    eng::ui::Widget* widget(const std::string& name) const { return findViewByName(rootWidget_, name); }
};

class MixDrinkTest : public ::testing::Test {
protected:
    // Reading a table creates tools and their logic, so their classes are registered before a test
    // shows a layer.
    void SetUp() override { registerGameToolClasses(); }

    // The tool manager is a singleton that outlives a scene, so it is emptied before a new layer
    // fills it.
    MixDrinkLayer* showMixing() {
        ToolManager::getInstance()->clear(true);
        return env.show<MixDrinkLayer>(MixDrinkLayer::createScene());
    }

    // Drags the tool from its place onto the bottle and lets the choice play out.
    void choose(MixDrinkLayer* layer, int level, int item) {
        Tool* tool = layer->getTool(level, item);
        ASSERT_NE(tool, nullptr);
        const eng::Vec2 from =
            tool->convertToWorldSpace({tool->getContentSize().width / 2, tool->getContentSize().height / 2});
        // The drag starts at the middle of the tool and takes 20 steps to a point 60 above the
        // bottle's own origin; the two seconds let the choice finish before the next one.
        env.stage().drag(from, layer->getModel()->convertToWorldSpace({0, 60}), 20);
        env.stage().advance(2.0);
    }

    void chooseAll(MixDrinkLayer* layer) {
        choose(layer, 1, 1);
        choose(layer, 2, 2);
        choose(layer, 3, 1);
        env.stage().advance(1.5);
    }

    // Moves the stick by one point per touch, 40 to the left and then 40 to the right, so it stays
    // near its start and inside its limit. 84 moves end 4 points to the left: -40, +40, -4. The
    // grip is worked out anew each time because the stick has moved along with the finger.
    void stir(MixDrinkLayer* layer, int moves) {
        FindPosSprite* stick = layer->getStick();
        const eng::Vec2 grip = stick->convertToWorldSpace({stick->getContentSize().width / 2, 150});
        env.stage().touchDown(grip);
        for (int move = 0; move < moves; ++move) {
            const float dx = (move / 40) % 2 == 0 ? -1.0f : 1.0f;
            env.stage().touchMove(stick->convertToWorldSpace({stick->getContentSize().width / 2, 150}) +
                                  eng::Vec2{dx, 0});
        }
        env.stage().touchUp(stick->convertToWorldSpace({stick->getContentSize().width / 2, 150}));
    }

    SceneTestStage env;
};

TEST_F(MixDrinkTest, LevelRowsStandOnTheirContainersPlaceholdersAndBadRowsAreSkippedBeforeTheirToolIsMade) {
    eng::LogCapture log;
    LevelReader* layer = env.show<LevelReader>([] {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(LevelReader::create(LUMARELLE_TEST_DATA_DIR "/game/mix/levels.csv"));
        return scene;
    }());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log.contains("row 1 has no level"));
    EXPECT_TRUE(log.contains("no level container nowhere"));
    EXPECT_TRUE(log.contains("level level_water has no place for row 9"));
    // "", water, water, nowhere, ice, water ×4: water, ice, water again; the last water row finds
    // no fourth place.
    ASSERT_EQ(layer->getLevels().size(), 3u);
    // Water appears twice: a level is a run of neighbouring rows with the same container, so water
    // after ice opens a third level on the container of the first.
    EXPECT_EQ(layer->getLevels()[0].get(), layer->widget("level_water"));
    EXPECT_EQ(layer->getLevels()[1].get(), layer->widget("level_ice"));
    EXPECT_EQ(layer->getLevels()[2].get(), layer->widget("level_water"));
    ASSERT_EQ(layer->getTools().size(), 6u);
    // The tag counts from 1 within a level and picks the placeholder. The third level starts again
    // at 1, so its tools stand on the same places as those of the first.
    const struct {
        const char* container;
        int tag;
        const char* place;
    } placed[] = {{"level_water", 1, "place_1"}, {"level_water", 2, "place_2"},
                  {"level_ice", 1, "place_1"},   {"level_water", 1, "place_1"},
                  {"level_water", 2, "place_2"}, {"level_water", 3, "place_3"}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        Tool* tool = layer->getTools()[i].get();
        eng::ui::Widget* container = layer->widget(placed[i].container);
        EXPECT_EQ(tool->getParent(), container) << i;
        EXPECT_EQ(tool->getTag(), placed[i].tag) << i;
        eng::ui::Widget* place = findWidget(container, placed[i].place);
        ASSERT_NE(place, nullptr);
        EXPECT_FALSE(place->isVisible()) << i;
        EXPECT_EQ(tool->getPosition(), place->getPosition()) << i;
        auto* bean = dynamic_cast<const MixToolBean*>(tool->getToolBean());
        ASSERT_NE(bean, nullptr) << i;
        EXPECT_EQ(bean->animationName, "ani_4");
        EXPECT_EQ(bean->changeBoneName, "{ice}");
        EXPECT_TRUE(bean->brushPath.empty() && bean->targetPath.empty());
    }
    // Levels and items count from 1: level 2, item 1 is the third tool, after two water tools.
    // Numbers outside the three levels give null or false.
    EXPECT_EQ(layer->getTool(2, 1), layer->getTools()[2].get());
    EXPECT_EQ(layer->getTool(0, 1), nullptr);
    EXPECT_EQ(layer->getTool(4, 1), nullptr);
    EXPECT_FALSE(layer->toolIsInLevel(layer->getTools()[0].get(), 9));
}

// The pack's table: three levels of three in the order water, ice, sparkle, each row with the logic
// its level needs; the stick starts inside its stirring area.
TEST_F(MixDrinkTest, ThePacksTableGivesThreeGroupsOfThreeAndTheStickStartsInsideItsArea) {
    MixDrinkLayer* layer = showMixing();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getLevels().size(), 3u);
    const char* const containers[] = {"level_water", "level_ice", "level_sparkle"};
    const char* const movements[] = {"ani_1", "ani_4", ""};
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(layer->getLevels()[level - 1]->getName(), containers[level - 1]);
        for (int item = 1; item <= 3; ++item) {
            Tool* tool = layer->getTool(level, item);
            ASSERT_NE(tool, nullptr) << level << " " << item;
            EXPECT_TRUE(layer->toolIsInLevel(tool, level));
            auto* logic = dynamic_cast<Logic_playAni*>(tool->getLogic());
            ASSERT_NE(logic, nullptr);
            EXPECT_EQ(logic->aniName, movements[level - 1]);
            if (level == 1) {
                EXPECT_NE(dynamic_cast<Logic_playAni_1*>(logic), nullptr);
            }
            if (level != 1) {
                EXPECT_NE(dynamic_cast<Logic_playAni_2*>(logic), nullptr);
            }
        }
    }
    FindPosSprite* stick = layer->getStick();
    // The stick ignores moves that would leave the limit, so a start outside could leave it stuck.
    EXPECT_TRUE(stick->limit.containsPoint(stick->getPosition()));
}

TEST_F(MixDrinkTest, ReskinTakesTheStagedPicturesOrTheSingleOneAndLogsOnlyAMissingPicture) {
    MixDrinkLayer* layer = showMixing();
    ASSERT_NE(layer, nullptr);
    eng::Armature* bottle = layer->getModel();
    // For this bone the id 2 names four stages, 2_1 to 2_4, which replace its displays 0 to 3. A
    // bone without stages, as below, gets the single picture named by the id.
    layer->changeBoneSkin("jar_stand_2", 2L);
    eng::Bone* jar = bottle->getBone("jar_stand_2");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(jar->getDisplayName(k), "content/mix/jar_stand_2/2_" + std::to_string(k + 1) + ".png");
    layer->changeBoneSkin("bottle_pour_2", 3L);
    EXPECT_TRUE(showsPicture(bottle, "bottle_pour_2", "content/mix/bottle_pour_2/3.png"));
    eng::LogCapture log;
    layer->changeBoneSkin("bottle_pour_2", 9L);
    EXPECT_TRUE(log.contains("no picture content/mix/bottle_pour_2/9.png"));
    // Looking for stages that don't exist must stay quiet; only the missing single picture is
    // reported, and the bone keeps the skin it had.
    EXPECT_FALSE(log.contains("cannot find"));
    EXPECT_TRUE(showsPicture(bottle, "bottle_pour_2", "content/mix/bottle_pour_2/3.png"));
    layer->hideBone("bottle_stand_1");
    EXPECT_EQ(displayOf(bottle, "bottle_stand_1")->getOpacity(), 0);
    layer->showBone("bottle_stand_1");
    EXPECT_EQ(displayOf(bottle, "bottle_stand_1")->getOpacity(), 255);
    EXPECT_TRUE(layer->onBackKeyDown());
}

TEST_F(MixDrinkTest, ChoicesGoToTheRecordAndLightTheirIconsInAnyOrder) {
    // An id of 0 means nothing chosen. In the second case ice comes before water, and
    // bottle_stand_2 ends at opacity 0 though water is chosen too; the other cases end at 255. In
    // the last case the second water replaces the first, so 2 is stored.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> choices;
        long water, ice, sparkle;
        int bottleWaterOpacity;
        bool icons[3];
    } cases[] = {
        {"water, ice, sparkle", {{1, 1}, {2, 2}, {3, 1}}, 1, 2, 1, 255, {true, true, true}},
        {"ice first", {{2, 2}, {1, 1}, {3, 1}}, 1, 2, 1, 0, {true, true, true}},
        {"sparkle only", {{3, 3}}, 0, 0, 3, 255, {false, false, true}},
        {"water twice", {{1, 1}, {1, 2}}, 2, 0, 0, 255, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zeros; otherwise the choices of the one before would still be in
        // the record.
        record()->clearMixDrinkData();
        MixDrinkLayer* layer = showMixing();
        ASSERT_NE(layer, nullptr);
        for (const auto& [level, item] : c.choices) choose(layer, level, item);
        EXPECT_EQ(record()->getMagicWaterID(), c.water);
        EXPECT_EQ(record()->getIceID(), c.ice);
        EXPECT_EQ(record()->getParticleID(), c.sparkle);
        EXPECT_EQ(displayOf(layer->getModel(), "bottle_stand_2")->getOpacity(), c.bottleWaterOpacity);
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(isShown(findWidget(layer->getRootWidget(), "icon_" + std::to_string(step + 1))),
                      c.icons[step])
                << step;
        }
        EXPECT_EQ(layer->getUILayer()->getChildByTag(MixDrinkLayer::kBlockerTag), nullptr);
    }
}

TEST_F(MixDrinkTest, EightyFiveStirsMakeTheDrinkAndThenTheBottlePoursIntoTheJarOnce) {
    MixDrinkLayer* layer = showMixing();
    ASSERT_NE(layer, nullptr);
    chooseAll(layer);
    ASSERT_TRUE(layer->getStick()->isVisible());
    stir(layer, 84);
    // Each counted move adds 1.177 percent: 84 give 98.87, just short, and the 85th gives 100.05
    // and finishes the drink.
    EXPECT_NEAR(layer->getProgressBar()->getPercent(), 84 * 1.177f, 0.01f);
    EXPECT_TRUE(layer->getStick()->isEnable());
    stir(layer, 1);
    EXPECT_FALSE(layer->getStick()->isEnable());
    env.stage().advance(1.4);
    EXPECT_FALSE(layer->isBottleDraggable());
    env.stage().advance(0.2);
    ASSERT_TRUE(layer->isBottleDraggable());
    EXPECT_TRUE(layer->getJar()->isVisible());

    // Reaching the jar and leaving it again before the release: one pour, the bottle stays.
    eng::Armature* bottle = layer->getModel();
    const eng::Vec2 grip = displayOf(bottle, "bottle_stand_1")->convertToWorldSpace({60, 80});
    const eng::Vec2 jar = layer->getJar()->getPosition();
    env.stage().touchDown(grip);
    env.stage().touchMove(jar);
    EXPECT_TRUE(layer->isPoured());
    env.stage().touchMove(jar + eng::Vec2{300, 300});
    env.stage().touchUp(jar + eng::Vec2{300, 300});
    EXPECT_EQ(bottle->getPosition(), CMVisibleRect::getPositionAdapted({186, 169}));
    env.stage().advance(2.5);
    EXPECT_TRUE(isShown(layer->getDoneButton()));
}

TEST_F(MixDrinkTest, TheMagicStickFollowsInsideItsLimitOnlyAndReportsEveryRelease) {
    MixDrinkLayer* layer = showMixing();
    ASSERT_NE(layer, nullptr);
    FindPosSprite* stick = layer->getStick();
    int moves = 0;
    int ends = 0;
    stick->moveCallback = [&] { ++moves; };
    stick->endCallback = [&] { ++ends; };
    stick->setVisible(true);
    const eng::Vec2 start = stick->getPosition();
    const eng::Vec2 grip = stick->convertToWorldSpace({30, 150});
    env.stage().tap(grip);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(ends, 1);
    env.stage().touchDown(grip);
    env.stage().touchMove(grip + eng::Vec2{-10, 0});
    EXPECT_EQ(stick->getPosition(), start + eng::Vec2(-10, 0));
    env.stage().touchMove(grip + eng::Vec2{-200, 0});  // leaves the limit: dropped
    EXPECT_EQ(stick->getPosition(), start + eng::Vec2(-10, 0));
    EXPECT_EQ(moves, 1);
    // The stick moves by the step from the last touch, not to the finger: -200 to -195 is +5, from
    // start - 10 to start - 5, which the limit allows.
    env.stage().touchMove(grip + eng::Vec2{-195, 0});  // a small step from there is inside again
    EXPECT_EQ(moves, 2);
    // Disabling during a touch doesn't break it off: its moves and its end still count, and only a
    // new touch is refused.
    stick->setEnable(false);
    env.stage().touchMove(grip + eng::Vec2{-194, 0});
    EXPECT_EQ(moves, 3);
    env.stage().touchUp(grip);
    EXPECT_EQ(ends, 2);
    env.stage().tap(grip);
    EXPECT_EQ(ends, 2);
}

class ChampagneTowerTest : public MixDrinkTest {
protected:
    // The ids go into the record before the tower is shown, as it fills its jar from them; two
    // zeros give an empty jar.
    MixDrinkGame* showTower(long ice, long sparkle) {
        record()->setIceID(ice);
        record()->setParticleID(sparkle);
        MixDrinkGame* tower = env.show<MixDrinkGame>(MixDrinkGame::scene());
        env.stage().advance(1.0);
        if (findChild<GuideLayer>(tower->getUILayer())) env.stage().tap({320, 480});
        env.stage().advance(1.5);
        return tower;
    }

    // Picks the full jar and brings its spout to `spout`.
    void pourAt(MixDrinkGame* tower, const eng::Vec2& spout) {
        const eng::Rect jar = tower->jarRect();
        env.stage().touchDown({jar.getMidX(), jar.getMidY()});
        // The spout lies at a fixed offset from the finger, and spoutOf of the origin is that
        // offset; taking it off gives the touch that puts the spout on target. The jar first moves
        // up or down at its own x and then sideways, so it crosses towards the tower at the final
        // height.
        const eng::Vec2 touch = spout - (MixDrinkGame::spoutOf({0, 0}));
        env.stage().touchMove({jar.getMidX(), touch.y});
        env.stage().touchMove(touch);
        env.stage().touchUp(touch);
    }

    size_t playingToast(MixDrinkGame* tower) {
        size_t count = 0;
        for (const auto& glass : tower->getGlasses())
            if (glass->getAnimation()->getCurrentMovementID() == "ani_3") ++count;
        return count;
    }
};

TEST_F(ChampagneTowerTest, EachDrinkFillsOneGroupOfRowsOnceEvenOnTheEdgeOfTwoRows) {
    MixDrinkGame* tower = showTower(1, 1);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->getGlasses().size(), 15u);
    const auto& rows = tower->getRowRects();
    ASSERT_EQ(rows.size(), 5u);
    // The edge shared by rows 1 and 2 lies in both: one pour only, into rows 0 and 1.
    const eng::Vec2 edge{rows[2].getMidX(), rows[2].getMaxY()};
    ASSERT_TRUE(rows[1].containsPoint(edge) && rows[2].containsPoint(edge));
    pourAt(tower, edge);
    EXPECT_TRUE(tower->isPouringNow());
    EXPECT_TRUE(tower->isRowFilled(0) && tower->isRowFilled(1));
    EXPECT_FALSE(tower->isRowFilled(2));
    env.stage().step(40);
    EXPECT_EQ(playingToast(tower), 1u);
    EXPECT_EQ(tower->getGlasses()[0]->getAnimation()->getCurrentMovementID(), "ani_3");
    env.stage().advance(2.0);
    EXPECT_FALSE(tower->isPouringNow());
    EXPECT_FALSE(tower->hasJarDrink());
    // Glasses 0 to 2 make up rows 0 and 1; glass 3 opens row 2 and still holds the display it
    // began with.
    EXPECT_TRUE(showsPicture(tower->getGlasses()[2].get(), "glass_2", "content/mix/glass_2/1.png"));
    EXPECT_EQ(tower->getGlasses()[2]->getBone("glass_2")->getDisplayName(0), "content/mix/glass_2/1.png");
    EXPECT_EQ(tower->getGlasses()[3]->getBone("glass_2")->getDisplayName(0), "glass_drink");
}

TEST_F(ChampagneTowerTest, TheEmptyJarPushesTheMixingAndTheReturnBringsAFreshBarAndAFullJar) {
    MixDrinkGame* tower = showTower(0, 0);
    ASSERT_NE(tower, nullptr);
    CommonUI* firstBar = tower->getCommonUI();
    ASSERT_NE(firstBar, nullptr);
    const eng::Rect jar = tower->jarRect();
    env.stage().tap({jar.getMidX(), jar.getMidY()});
    EXPECT_TRUE(tower->isConfirmed());
    env.stage().step();
    auto* mixing = SceneTestStage::runningLayer<MixDrinkLayer>();
    ASSERT_NE(mixing, nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    record()->setIceID(2);
    record()->setParticleID(3);
    // Shown by hand to skip the mixing; the ids set above take the place of its choices.
    mixing->getDoneButton()->setVisible(true);
    env.stage().tap(SceneTestStage::centreOf(mixing->getDoneButton()));
    env.stage().step(2);
    EXPECT_EQ(SceneTestStage::runningLayer<MixDrinkGame>(), tower);
    EXPECT_FALSE(tower->isConfirmed());
    EXPECT_NE(tower->getCommonUI(), firstBar);
    EXPECT_TRUE(tower->hasJarDrink());
    EXPECT_TRUE(tower->isJarDraggable());
    // Display 0 holds the fourth stage for ice id 2, so the jar shows as full.
    EXPECT_TRUE(showsPicture(tower->getModel(), "jar_stand_2", "content/mix/jar_stand_2/2_4.png"));
}

TEST_F(ChampagneTowerTest, ThreePoursFillTheTowerTheToastFollowsAndTheTowerForgetsTheDrinkWhenLeft) {
    MixDrinkGame* tower = showTower(1, 2);
    ASSERT_NE(tower, nullptr);
    const auto& rows = tower->getRowRects();
    // One row out of each group: row 1 also fills row 0, as tested above.
    for (int row : {1, 3, 4}) {
        record()->setIceID(1);
        record()->setParticleID(2);
        // A pour empties the jar. Calling onEnter by hand plays the return from the mixing and
        // fills it from the ids just set; the first round skips this because showTower left a full
        // jar.
        if (!tower->hasJarDrink()) {
            tower->onEnter();
        }
        pourAt(tower, {rows[row].getMidX(), rows[row].getMidY()});
        EXPECT_TRUE(tower->isRowFilled(row)) << row;
        env.stage().advance(2.5);
    }
    EXPECT_FALSE(tower->isNoticeRunning());
    // Once full, the tower takes no more touches, and mix_final appears within the next 3.5
    // seconds.
    EXPECT_FALSE(tower->getTouchListener()->isEnabled());
    env.stage().advance(3.5);
    EXPECT_NE(tower->getUILayer()->getChildByName("mix_final"), nullptr);
    EXPECT_TRUE(tower->onBackKeyDown());
}

}  // namespace
