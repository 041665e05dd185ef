/*
 * Checks the values and references kept by the game data singleton. Ids are plain numbers with
 * their own starting and cleared values, whereas the dressed armature and the make-up sprites are
 * reference-counted objects that the singleton keeps alive. Those tests compare reference counts
 * before and after storing, replacing and clearing.
 */
#include <gtest/gtest.h>

#include "Classes/GameData.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Sprite.h"

namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { data->reset(); }
    // Resetting here, before the fixture's members are destroyed, lets go of stored objects while
    // the stage still exists. The reset in SetUp clears whatever other tests in the process left.
    void TearDown() override { data->reset(); }

    eng::Armature* makeArmature() {
        // The file must be registered before create can find the armature by its name.
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo(std::string(LUMARELLE_TEST_DATA_DIR) +
                                                                    "/armature/two_bones.ExportJson");
        return eng::Armature::create("two_bones");
    }

    eng::Stage stage;
    GameData* data = SingleTon<GameData>::getInstance();
};

TEST_F(GameDataTest, AFreshStartReadsModelOneAndSceneZero) {
    EXPECT_EQ(data->getModelId(), 1);
    EXPECT_EQ(data->getSceneID(), 0);
    EXPECT_EQ(data->getDressID(), 0);
    EXPECT_EQ(data->getDressArmature(), nullptr);
    EXPECT_TRUE(data->getSaveMakeMap().empty());
}

TEST_F(GameDataTest, ClearDressDataKeepsTheGownOneAndTheLenses) {
    data->setContact_lensID(3);
    data->setVeilID(2);
    data->setIceID(4);
    // A cleared dress id is 1, unlike the 0 of a fresh start, and clearing a second time changes
    // nothing. Lenses and ice are not dress data; the ice goes with clearMixDrinkData.
    data->clearDressData();
    data->clearDressData();
    EXPECT_EQ(data->getDressID(), 1);
    EXPECT_EQ(data->getVeilID(), 0);
    EXPECT_EQ(data->getContact_lensID(), 3);
    EXPECT_EQ(data->getIceID(), 4);
    data->clearMixDrinkData();
    EXPECT_EQ(data->getIceID(), 0);
}

TEST_F(GameDataTest, TheDressedArmatureIsKeptWithOneReference) {
    eng::RefPtr<eng::Armature> bride = makeArmature();
    ASSERT_TRUE(bride);
    stage.step();  // drains the factory's autorelease
    // Taken after the step, because an earlier count would include a reference that the pool was
    // about to drop.
    const uint32_t before = bride->getReferenceCount();

    data->setDressArmature(bride);
    EXPECT_EQ(bride->getReferenceCount(), before + 1);
    data->setDressArmature(bride);
    EXPECT_EQ(bride->getReferenceCount(), before + 1) << "storing it again adds no reference";
    // Passing null is no way to clear the slot; that takes clearDressArmature.
    data->setDressArmature(nullptr);
    EXPECT_EQ(data->getDressArmature(), bride.get()) << "null keeps what was stored";
    data->clearDressArmature();
    EXPECT_EQ(bride->getReferenceCount(), before);
    EXPECT_EQ(data->getDressArmature(), nullptr);
}

TEST_F(GameDataTest, ADifferentArmatureReplacesAndReleasesTheOldOne) {
    eng::RefPtr<eng::Armature> first = makeArmature();
    eng::RefPtr<eng::Armature> second = makeArmature();
    stage.step();
    data->setDressArmature(first);
    data->setDressArmature(second);
    // The old armature is left with the test's own reference; the new one has that and the
    // singleton's.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
}

TEST_F(GameDataTest, AnEmptyMakeMapReleasesEverySprite) {
    eng::RefPtr<eng::Sprite> eye = eng::Sprite::create();
    eng::RefPtr<eng::Sprite> lip = eng::Sprite::create();
    stage.step();
    data->setSaveMakeMap({{"eye", eye}, {"lip", lip}});
    EXPECT_EQ(eye->getReferenceCount(), 2u);
    // The new map replaces the old one as a whole: eye is released for the old and retained for
    // the new, staying at 2, while lip falls back to the test's 1.
    data->setSaveMakeMap({{"eye", eye}});
    EXPECT_EQ(eye->getReferenceCount(), 2u) << "a sprite in both maps keeps one reference";
    EXPECT_EQ(lip->getReferenceCount(), 1u);
    data->setSaveMakeMap({});
    EXPECT_EQ(eye->getReferenceCount(), 1u);
}

TEST_F(GameDataTest, NamedSlotsStoreNothingAndUnknownNamesAreLogged) {
    eng::LogCapture log;
    // A known name is accepted in silence yet leaves the id at 0, while an unknown one is logged.
    data->setIDByName("headwear", 5);
    EXPECT_EQ(data->getHeadwearID(), 0);
    EXPECT_FALSE(log.contains("Invalid name"));
    data->setIDByName("crown", 5);
    EXPECT_TRUE(log.contains("setIDByName : Invalid name"));
}

}  // namespace
