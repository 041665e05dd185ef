/*
 * Checks how the bride is built from the game record and how the dress-up scene changes her, the
 * record and the kept bride. The first group calls the model builder directly and compares the
 * picture on each bone with an expected path. The second enters the scene and works its tabs,
 * grid, items, Next button and map dialog. All of them share one record, so a test that needs
 * certain ids or a kept bride sets them before the builder or the scene reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/ItemCategories.h"
#include "Classes/layer/Dialog.h"
#include "Classes/scene/DressScene.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/ShareScene.h"
#include "Classes/util/BrideModel.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::SceneTestStage;

// Fetches the one shared record at each call, so the lambdas in the case tables can reach it
// without a capture.
GameData* record() {
    return SingleTon<GameData>::getInstance();
}

// "hidden", the expected picture when the bone shows it, or "another picture".
std::string shownPicture(eng::Armature* armature, const std::string& bone, const std::string& expected) {
    // at() throws for an unknown bone, so a misspelt name fails the test instead of passing as
    // hidden.
    eng::Bone* found = armature->getBoneDic().at(bone);
    auto* skin = dynamic_cast<eng::Skin*>(found->getDisplayRenderNode());
    // A bone counts as hidden when its node is no Skin or when its display index is negative; a
    // node may still be there in the second case.
    if (!skin || found->getDisplayIndex() < 0) return "hidden";
    // The word "hidden" is no path, so it is never looked up. If it was expected but a skin shows,
    // the answer is "another picture" and the caller's comparison fails.
    if (expected != "hidden" && skin->getTexture() == eng::TextureCache::getInstance().addImage(expected))
        return expected;
    return "another picture";
}

// For example, item("dress", 2) gives content/makeup/dress/2.png.
std::string item(const std::string& category, long n) {
    return "content/makeup/" + category + "/" + std::to_string(n) + ".png";
}

class BrideModelTest : public ::testing::Test {
protected:
    SceneTestStage env;
};

TEST_F(BrideModelTest, TheRebuildDressesHerFromTheRecordAndHandsBackWhatItUsedOnce) {
    // In each row, prepare fills a freshly reset record, shown pairs bones with the pictures
    // expected after the build, and check reads what the build left in the record. Both functions
    // are plain pointers, so their lambdas cannot capture anything. The last row sets veil 1,
    // which is the empty choice: the id is not zero, yet the bone stays hidden.
    const struct {
        const char* name;
        void (*prepare)();
        std::vector<std::pair<std::string, std::string>> shown;
        void (*check)();
    } cases[] = {
        {"fresh start",
         [] {},
         {{"dress_1", item("dress", 1)},
          {"shoes_1", item("shoes", 1)},
          {"contact_lens", item("contact_lens", 1)},
          {"hair_style_1", item("hair_style", 1)},
          {"veil_1", "hidden"},
          {"mini_skirt_1", "hidden"},
          {"f_close_eye", "hidden"},
          {"lip_gross_1", "hidden"}},
         [] {
             // Hair 1 and lenses 1 are worn although the record holds 0 for both, and the build
             // leaves the zeros alone.
             EXPECT_EQ(record()->getHair_styleID(), 0);
             EXPECT_EQ(record()->getContact_lensID(), 0);
         }},
        {"Eva with hair 3 and lenses 2",
         [] {
             // Bride 4 wears the recorded hair 3 and lenses 2, and afterwards both ids hold 4, her
             // own number, so the recorded choice is used once.
             record()->setModelId(4);
             record()->setHair_styleID(3);
             record()->setContact_lensID(2);
         },
         {{"hair_style_1", item("hair_style", 3)}, {"contact_lens", item("contact_lens", 2)}},
         [] {
             EXPECT_EQ(record()->getHair_styleID(), 4);
             EXPECT_EQ(record()->getContact_lensID(), 4);
         }},
        {"jewels",
         [] {
             // The jewels are shown from ids 2, 2 and 3, and the build then sets all three ids
             // back to 0.
             record()->setEaringsID(2);
             record()->setHeadwearID(2);
             record()->setNecklaceID(3);
         },
         {{"earings_1", item("earings", 2)},
          {"headwear_1", item("headwear", 2)},
          {"necklace_1", item("necklace", 3)}},
         [] {
             EXPECT_EQ(record()->getEaringsID(), 0);
             EXPECT_EQ(record()->getHeadwearID(), 0);
             EXPECT_EQ(record()->getNecklaceID(), 0);
         }},
        {"veil and gloves",
         [] {
             record()->setVeilID(2);
             record()->setGlovesID(3);
         },
         {{"veil_1", item("veil", 2)}, {"gloves_1", item("gloves", 3)}},
         [] {}},
        {"mini skirt",
         [] { record()->setMini_skirtID(2); },
         {{"dress_1", item("dress", 1)}, {"mini_skirt_1", "hidden"}},
         [] {}},
        {"no veil", [] { record()->setVeilID(1); }, {{"veil_1", "hidden"}}, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before prepare, or ids set by the previous row would dress this bride as well.
        record()->reset();
        c.prepare();
        eng::LogCapture log;
        eng::RefPtr<eng::Armature> bride = BrideModel::restoreDressModel({});
        ASSERT_TRUE(bride);
        for (const auto& [bone, picture] : c.shown)
            EXPECT_EQ(shownPicture(bride.get(), bone, picture), picture) << bone;
        EXPECT_FALSE(log.contains("cannot")) << "a none item is no missing file";
        c.check();
    }
}

TEST_F(BrideModelTest, TheDefaultBrideIsEachBrideAsSheComesAndWritesNothing) {
    for (long m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        record()->reset();
        record()->setModelId(m);
        // Put in the record to show that the default bride ignores it: the veil's bone must stay
        // hidden, and the id must still be 2 at the end.
        record()->setVeilID(2);
        eng::RefPtr<eng::Armature> bride = BrideModel::createDefaultDressModel();
        ASSERT_TRUE(bride);
        const std::string body = "content/dress/model/dress_model_" + std::to_string(m) + ".png";
        EXPECT_EQ(shownPicture(bride.get(), "dress_model_1", body), body);
        EXPECT_EQ(shownPicture(bride.get(), "contact_lens", item("contact_lens", m)),
                  item("contact_lens", m));
        EXPECT_EQ(shownPicture(bride.get(), "hair_style_1", item("hair_style", m)), item("hair_style", m));
        EXPECT_EQ(shownPicture(bride.get(), "dress_1", item("dress", 1)), item("dress", 1));
        EXPECT_EQ(shownPicture(bride.get(), "shoes_1", item("shoes", 1)), item("shoes", 1));
        // The dress is left out of this loop because she comes wearing dress 1, which is checked
        // above.
        for (const std::string bone : BrideModel::dressHiddenBones)
            if (bone != "dress_1") {
                EXPECT_EQ(shownPicture(bride.get(), bone, "hidden"), "hidden") << bone;
            }
        EXPECT_EQ(record()->getVeilID(), 2);
    }
}

TEST_F(BrideModelTest, PaintedMakeUpGoesOnItsBonesTheRightWayUpAndStrangersAreSkipped) {
    eng::RefPtr<eng::Sprite> lips = eng::Sprite::create("content/dress_item_bg1.png");
    ASSERT_TRUE(lips);
    eng::LogCapture log;
    // One usable entry, one for a bone that does not exist and one with no sprite. The last two
    // must be skipped and logged by name, without keeping the first from being applied.
    eng::RefPtr<eng::Armature> bride = BrideModel::restoreDressModel(
        {{"lip_gross_1", lips.get()}, {"no_such_bone", lips.get()}, {"rouge_1", nullptr}});
    ASSERT_TRUE(bride);
    eng::Bone* bone = bride->getBoneDic().at("lip_gross_1");
    auto* skin = dynamic_cast<eng::Skin*>(bone->getDisplayRenderNode());
    ASSERT_TRUE(skin);
    // The bone gets a skin of its own that shares the sprite's texture, so textures are compared
    // and not nodes.
    EXPECT_EQ(skin->getTexture(), lips->getTexture());
    EXPECT_TRUE(skin->isFlippedY()) << "render-texture pictures are stored upside down";
    EXPECT_TRUE(log.contains("no_such_bone"));
    EXPECT_TRUE(log.contains("rouge_1"));
    EXPECT_EQ(shownPicture(bride.get(), "rouge_1", "hidden"), "hidden");
}

class DressSceneTest : public ::testing::Test {
protected:
    void enter() {
        dress = env.show<DressScene>(DressScene::scene());
        ASSERT_TRUE(dress);
        env.stage().advance(2.6);  // the desk has risen, the tabs have slid in
    }
    eng::ui::CheckBox* tab(const std::string& name) {
        return StudioLayer::findViewByName<eng::ui::CheckBox>(dress->getRootWidget(), name);
    }
    void tapTab(const std::string& name) { env.stage().tap(SceneTestStage::centreOf(tab(name))); }
    // As a tap on the tab would, also for a tab scrolled out of the row's view.
    void toggleTab(const std::string& name) {
        eng::ui::CheckBox* box = tab(name);
        // The box is switched first and the event then reports its new state, so the scene sees
        // both in agreement.
        box->setSelected(!box->isSelected());
        dress->typeClickBack(box, box->isSelected() ? eng::ui::CheckBox::EventType::SELECTED
                                                    : eng::ui::CheckBox::EventType::UNSELECTED);
        // Long enough for the grid to finish its slide; until then the scene ignores further tabs.
        env.stage().advance(0.7);
    }

    SceneTestStage env;
    DressScene* dress = nullptr;
};

TEST_F(DressSceneTest, AnItemTapDressesHerWritesTheRecordAndSparklesAsItsCategorySays) {
    // The dress and the mini skirt exclude each other, so each names the other's bone as hidden.
    // Item 1 of veil and gloves takes the piece off: its own bone must be hidden, with neither
    // praise nor sparkle. Shoes 1 are a real pair and get both.
    const struct {
        const char* category;
        long n;
        const char* sound;
        bool voice;
        bool sparkle;
        const char* bone;
        // Null where the tap need not hide anything.
        const char* hiddenBone;
        long (GameData::*getter)() const;
    } cases[] = {
        {"dress", 2, "sound/tools/sparkle_down.mp3", true, true, "dress_1", "mini_skirt_1",
         &GameData::getDressID},
        {"mini_skirt", 2, "sound/tools/sparkle_down.mp3", true, true, "mini_skirt_1", "dress_1",
         &GameData::getMini_skirtID},
        {"veil", 1, "sound/tools/magic.mp3", false, false, "veil_1", "veil_1", &GameData::getVeilID},
        {"veil", 2, "sound/tools/magic.mp3", true, true, "veil_1", nullptr, &GameData::getVeilID},
        {"gloves", 1, "sound/tools/magic.mp3", false, false, "gloves_1", "gloves_1", &GameData::getGlovesID},
        {"shoes", 1, "sound/tools/magic.mp3", true, true, "shoes_1", nullptr, &GameData::getShosesID},
        {"hair_style", 3, "sound/tools/magic.mp3", true, true, "hair_style_1", nullptr,
         &GameData::getHair_styleID},
    };
    enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.n));
        env.stage().advance(5.5);  // the last praise has run out
        // Loads the category into the adapter directly, so no tab has to be tapped and no slide
        // waited for before the item click.
        dress->getAdapter()->setData(dress->getIconData(c.category), c.category);
        env.clearSounds();
        // Taken after the wait and right before the tap, so the only change measured is the
        // sparkle: one more child or none.
        const size_t particlesBefore = dress->getUILayer()->getChildrenCount();
        dress->itemClick(dress->getGridView(), c.n);
        EXPECT_EQ(env.effectsPlayed(c.sound), 1u);
        EXPECT_EQ(dress->isVoiceBusy(), c.voice);
        EXPECT_EQ(dress->getUILayer()->getChildrenCount(), particlesBefore + (c.sparkle ? 1 : 0));
        // The getter is a pointer to a member function, which lets one line read a different id
        // for each row.
        EXPECT_EQ((record()->*c.getter)(), c.n);
        if (c.hiddenBone) {
            EXPECT_EQ(shownPicture(dress->getModel(), c.hiddenBone, "hidden"), "hidden");
        }
        if (c.sparkle) {
            EXPECT_EQ(shownPicture(dress->getModel(), c.bone, item(c.category, c.n)), item(c.category, c.n));
        }
    }
    EXPECT_TRUE(dress->isHairChosen());
}

TEST_F(DressSceneTest, ATabTappedWhileTheGridStillSlidesIsIgnored) {
    enter();
    // Brings the panel out first, since the slide out and back that this test needs happens when
    // another tab is tapped with the panel shown.
    toggleTab("dress");
    ASSERT_FALSE(dress->isGridBusy());
    tapTab("veil");  // the panel is shown: the grid slides out and back with the veils
    env.stage().advance(0.4);
    EXPECT_TRUE(dress->isGridBusy());
    // Tapped 0.4 s into the slide, while the grid is busy. At 0.7 s the slide is over.
    tapTab("shoes");
    env.stage().advance(0.3);
    EXPECT_FALSE(dress->isGridBusy());
    EXPECT_EQ(dress->getAdapter()->getType(), "veil");
    // Only the grid ignores the second tap. The boxes themselves follow it, so shoes is marked
    // while the grid still holds the veils.
    EXPECT_FALSE(tab("veil")->isSelected());
    EXPECT_TRUE(tab("shoes")->isSelected());
}

TEST_F(DressSceneTest, TheHairGridMarksHerOwnHairUntilAHairIsTapped) {
    record()->setModelId(3);
    enter();
    toggleTab("hair_style");
    // No hair has been tapped yet, so the mark falls on the number of the bride herself, 3.
    EXPECT_EQ(dress->getAdapter()->getChoose(), 3);
    dress->itemClick(dress->getGridView(), 2);
    // The first call switches the tab off and the second on again, so the mark is worked out anew
    // and must now be the tapped hair, 2.
    toggleTab("hair_style");
    toggleTab("hair_style");
    EXPECT_EQ(dress->getAdapter()->getChoose(), 2);
}

TEST_F(DressSceneTest, NextKeepsTheBrideInTheRecordOffTheSceneAndIgnoresTheBackKey) {
    enter();
    eng::Armature* bride = dress->getModel();
    ASSERT_TRUE(bride);
    eng::LogCapture log;
    dress->nextClicked(dress->getNextBtn(), eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(record()->getDressArmature(), bride);
    // She is taken off the scene but stays alive through the record, which the next scene reads.
    EXPECT_EQ(bride->getParent(), nullptr);
    EXPECT_TRUE(dress->isConfirmed());
    EXPECT_FALSE(dress->onBackKeyDown());
    // The dress-up scene is left behind here, so dress is not used after this call; bride is only
    // compared by address.
    ShareScene* studio = env.runUntilRunning<ShareScene>(8.0);
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(record()->getDressArmature(), bride) << "the kept bride outlives the scene";
    EXPECT_EQ(studio->getBride(), bride) << "and poses in the photo studio";
}

TEST_F(DressSceneTest, TheKeptBrideComesBackUnchangedEvenWhileStillHangingElsewhere) {
    eng::RefPtr<eng::Armature> kept = BrideModel::restoreDressModel({});
    eng::Node* oldParent = eng::Node::create();
    // A node has one parent at a time, so the scene must take her off this one before it can add
    // her to its own layer.
    oldParent->addChild(kept.get());
    record()->setDressArmature(kept.get());
    // Set after she was built without a veil: a scene that rebuilt her from the record would show
    // veil 3.
    record()->setVeilID(3);
    enter();
    EXPECT_EQ(dress->getModel(), kept.get());
    EXPECT_EQ(kept->getParent(), dress->getContentLayer());
    EXPECT_EQ(shownPicture(kept.get(), "veil_1", "hidden"), "hidden") << "the record is not read again";
    EXPECT_FLOAT_EQ(kept->getScale(), 0.9f);
}

TEST_F(DressSceneTest, YesToTheMapClearsTheOutfitAndTheKeptBride) {
    enter();
    // A veil and a kept bride are put in the record so that there is something to clear.
    record()->setVeilID(2);
    record()->setDressArmature(dress->getModel());
    dress->mapBtnClicked();
    Dialog* dialog = gametest::findChild<Dialog>(dress);
    ASSERT_TRUE(dialog);
    // Stands for the tap on Yes. Cleared means dress 1, veil 0 and no kept bride.
    dress->onPositiveClick(dialog);
    EXPECT_EQ(record()->getDressID(), 1);
    EXPECT_EQ(record()->getVeilID(), 0);
    EXPECT_EQ(record()->getDressArmature(), nullptr);
}

}  // namespace

namespace {

TEST_F(DressSceneTest, APraiseHoldsTheNextOneForFiveSeconds) {
    enter();
    dress->getAdapter()->setData(dress->getIconData("dress"), "dress");
    dress->itemClick(dress->getGridView(), 2);
    EXPECT_TRUE(dress->isVoiceBusy());
    // The hold is bracketed: still busy at 4.9 s, free at 5.1 s.
    env.stage().advance(4.9);
    EXPECT_TRUE(dress->isVoiceBusy());
    env.stage().advance(0.2);
    EXPECT_FALSE(dress->isVoiceBusy());
}

TEST_F(DressSceneTest, TheRouterEntersTheDressUpWithItsIdAndMusic) {
    // An empty scene runs first, so the router has something to leave when it is asked for the
    // dress-up.
    env.show<eng::Scene>(eng::Scene::create());
    GameController::getInstance()->enterDressScene();
    EXPECT_EQ(record()->getSceneID(), kSceneDress);
    EXPECT_NE(env.runUntilRunning<DressScene>(8.0), nullptr);
    EXPECT_EQ(env.musicPlayed("sound/bg/make&dress.mp3"), 1u);
}

}  // namespace
