#include <algorithm>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/PackFixture.h"

namespace eng {
namespace {

class PackArmatureTest : public PackTest {
protected:
    PackArmatureTest() {
        ArmatureFileReader::getInstance().purge();
        ArmatureDataManager::getInstance().removeAll();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        stage.step();
    }
    ~PackArmatureTest() override {
        ArmatureDataManager::getInstance().removeAll();
        ArmatureFileReader::getInstance().purge();
    }

    static std::shared_ptr<const ArmatureData> read(const std::string& path) {
        return ArmatureFileReader::getInstance().read(path);
    }

    // Registers the file and puts the armature of that name on the stage, as the scenes do.
    Armature* addToStage(const std::string& file, const std::string& name) {
        if (!ArmatureDataManager::getInstance().addArmatureFileInfo(file)) return nullptr;
        Armature* armature = Armature::create(name);
        if (armature) scene->addChild(armature);
        return armature;
    }

    Stage stage;
    Scene* scene = nullptr;
};

bool hasBone(const ArmatureData& data, const std::string& name) {
    return std::any_of(data.bones.begin(), data.bones.end(),
                       [&](const auto& bone) { return bone->name == name; });
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

TEST_F(PackArmatureTest, EveryArmatureReadsAndFindsItsPictures) {
    const auto files = packFiles("studio/animation", ".ExportJson");
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto data = read(file);
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->movements.empty());
        for (const auto& bone : data->bones) {
            for (const DisplayData& display : bone->displays) {
                EXPECT_TRUE(resolves(display.picture)) << bone->name << ": " << display.picture;
            }
        }
    }
}

// A movement whose completion the code waits for must not loop, or the wait never ends.
struct Movement {
    std::string name;
    bool mustComplete;
};

struct ArmatureCase {
    std::string file;
    std::string name;  // the name the code creates it by
    std::vector<Movement> movements;
    std::vector<std::string> bones;
};

std::vector<ArmatureCase> armaturesTheCodeUses() {
    const std::vector<Movement> brideMovements = {{"standby", false}, {"home", false}, {"map", true}};
    std::vector<ArmatureCase> cases;
    for (const char* bride : {"Isabel_ld", "Molly_ld", "Jade_ld", "TWNO2207_Eva"}) {
        const std::string name = bride;
        cases.push_back(
            {"studio/animation/model/" + name + "/" + name + ".ExportJson", name, brideMovements, {}});
    }
    cases.push_back({"studio/animation/logo/TWNO_2207_LOGO.ExportJson",
                     "TWNO_2207_LOGO",
                     {{"in", true}, {"standby", false}},
                     {}});
    cases.push_back({"studio/animation/curtain/curtain.ExportJson",
                     "curtain",
                     {{"Animation1", true}},
                     numbered("curtain_", 7)});
    cases.push_back({"studio/animation/map/map.ExportJson", "map", {}, numbered("house_", 9)});
    cases.push_back({"studio/animation/car/car.ExportJson", "car", {}, {}});
    std::vector<std::string> bathBones = {"h_eye",      "bath_model_1", "spa_model_1", "h_close_eye1",
                                          "mess_hair1", "wet_hair",     "dry_hair1",   "spa_froze",
                                          "water_run1", "spa_bathrobe", "allbrow",     "towel_on_hair1",
                                          "water_drop"};
    for (const std::string& spot : numbered("pus_", 6)) bathBones.push_back(spot);
    cases.push_back({"studio/animation/bath/TWNO2202_Bath2.ExportJson", "TWNO2202_Bath2", {}, bathBones});
    std::vector<Movement> candleMovements;
    for (int k = 1; k <= 3; ++k) {
        const std::string candle = "candle_" + std::to_string(k);
        candleMovements.push_back({candle + "_in", true});
        candleMovements.push_back({candle + "_standby", false});
        candleMovements.push_back({candle + "_out", true});
    }
    cases.push_back({"studio/animation/candle/TWNO2207_bath_candle.ExportJson",
                     "TWNO2207_bath_candle",
                     candleMovements,
                     {}});
    cases.push_back(
        {"studio/animation/dress/TWNO2207_DRESS.ExportJson",
         "TWNO2207_DRESS",
         {},
         {"dress_model_1", "contact_lens", "hair_style_1", "f_close_eye", "dress_1",       "mini_skirt_1",
          "veil_1",        "wraps_1",      "shoes_1",      "gloves_1",    "accessories_1", "headwear_1",
          "earings_1",     "necklace_1",   "blusher_1",    "eye_shadow",  "eyeshadow_1",   "eyeliner_1",
          "eyelash_1",     "rouge_1",      "lip_gross_1"}});
    cases.push_back(
        {"studio/animation/minigame_2/minigame_2.ExportJson",
         "minigame_2",
         {{"ani_1", true},
          {"ani_2", true},
          {"ani_3", true},
          {"ani_4", true},
          {"ani_5", true},
          {"ani_bottle_stand", true},
          {"ani_glass_stand", false},
          {"ani_jar_stand", false}},
         {"bottle_stand_1", "bottle_stand_2", "bottle_stand_final", "ice", "magic_water_1", "bottle_pour_2",
          "water_flow_1", "jar_stand_1", "jar_stand_2", "glass_1", "glass_2", "jar_pour_2"}});
    return cases;
}

TEST_F(PackArmatureTest, ArmaturesCarryTheNamesTheCodeLooksUp) {
    for (const ArmatureCase& c : armaturesTheCodeUses()) {
        SCOPED_TRACE(c.file);
        const auto data = read(c.file);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->name, c.name);
        for (const Movement& movement : c.movements) {
            const MovementData* found = data->findMovement(movement.name);
            ASSERT_TRUE(found) << movement.name;
            if (movement.mustComplete) {
                EXPECT_FALSE(found->loop) << movement.name;
            }
        }
        for (const std::string& bone : c.bones) EXPECT_TRUE(hasBone(*data, bone)) << bone;
    }
}

TEST_F(PackArmatureTest, MovementsTheCodeWaitsForComplete) {
    for (const ArmatureCase& c : armaturesTheCodeUses()) {
        for (const Movement& movement : c.movements) {
            if (!movement.mustComplete) continue;
            SCOPED_TRACE(c.file + " " + movement.name);
            Armature* armature = addToStage(c.file, c.name);
            ASSERT_TRUE(armature);
            int completions = 0;
            armature->getAnimation()->setMovementEventCallFunc(
                [&](Armature*, MovementEventType type, const std::string& id) {
                    if (type == MovementEventType::COMPLETE && id == movement.name) ++completions;
                });
            armature->getAnimation()->play(movement.name);
            stage.advance(10.0);
            EXPECT_EQ(completions, 1);
            armature->removeFromParent();
        }
    }
}

// The street scrolls over the map's width; its markers stand at up to x = 7755 map units, and the
// map fills the screen's height at the scale the scene gives it (screen height / 1136).
TEST_F(PackArmatureTest, TheMapSpansTheStreet) {
    Armature* map = addToStage("studio/animation/map/map.ExportJson", "map");
    ASSERT_TRUE(map);
    map->setAnchorPoint({0, 0});
    map->getAnimation()->playWithIndex(0);
    stage.step();
    EXPECT_GE(map->getContentSize().width, 7900);
    EXPECT_GE(map->getContentSize().height, 1136);
    const Rect box = map->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 0, 1);
    EXPECT_NEAR(box.origin.y, 0, 1);
}

// The bath re-skins these bones and fades them, so each must show a skin from the start; its first
// movement loops and keys no display, which would fight the scene's own display changes.
TEST_F(PackArmatureTest, TheBathBrideShowsASkinOnEveryBoneAndIdlesWithoutDisplayKeys) {
    Armature* bride = addToStage("studio/animation/bath/TWNO2202_Bath2.ExportJson", "TWNO2202_Bath2");
    ASSERT_TRUE(bride);
    for (const auto& [name, bone] : bride->getBoneDic()) {
        EXPECT_NE(dynamic_cast<Skin*>(bone->getDisplayRenderNode()), nullptr) << name;
    }
    const MovementData& idle = bride->getArmatureData()->movements.front();
    EXPECT_TRUE(idle.loop);
    for (const MovementBoneData& track : idle.bones) {
        for (const KeyFrame& key : track.frames) EXPECT_FALSE(key.displayIndex.has_value()) << track.boneName;
    }
}

// The dress-up plays movement 0 for as long as she stands there, and puts its pictures in place of
// each bone's display 0.
TEST_F(PackArmatureTest, TheDressedBrideLoopsHerFirstMovementAndEveryBoneHasADisplay) {
    const auto data = read("studio/animation/dress/TWNO2207_DRESS.ExportJson");
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->movements.empty());
    EXPECT_TRUE(data->movements.front().loop);
    for (const auto& bone : data->bones) EXPECT_FALSE(bone->displays.empty()) << bone->name;
}

TEST_F(PackArmatureTest, TheCurtainOpensWithItsFirstMovement) {
    // The home screen plays movement 0 and waits for "Animation1" to complete.
    const auto data = read("studio/animation/curtain/curtain.ExportJson");
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->movements.empty());
    EXPECT_EQ(data->movements.front().name, "Animation1");
}

}  // namespace
// The mixing bottle rests in movement 5, a short pose that ends (its end lets the hints start); the
// drink starts transparent, so that stirring fades it in; the re-skinned bones carry display names
// (nameless displays are skipped), the jar has four fill stages and its stand is mirrored, which
// puts the corner the tower measures from at the jar's lower left.
TEST_F(PackArmatureTest, TheDrinkArmatureRestsBrieflyAndItsDrinkStartsTransparent) {
    const auto data = read("studio/animation/minigame_2/minigame_2.ExportJson");
    ASSERT_TRUE(data);
    ASSERT_GT(data->movements.size(), 5u);
    EXPECT_EQ(data->movements[5].name, "ani_bottle_stand");
    EXPECT_FALSE(data->movements[5].loop);
    for (const auto& bone : data->bones) {
        for (const DisplayData& display : bone->displays) EXPECT_FALSE(display.name.empty()) << bone->name;
        if (bone->name == "bottle_stand_final") {
            ASSERT_FALSE(bone->displays.empty());
            EXPECT_EQ(bone->displays[0].opacity, 0);
        }
        if (bone->name == "jar_stand_2") {
            EXPECT_EQ(bone->displays.size(), 4u);
        }
        if (bone->name == "jar_stand_1") {
            EXPECT_LT(bone->displays[0].scaleX, 0);
        }
        if (bone->name == "glass_1") {
            EXPECT_EQ(bone->displays[0].picture, "studio/animation/minigame_2/glass.png");
        }
    }
}

}  // namespace eng
