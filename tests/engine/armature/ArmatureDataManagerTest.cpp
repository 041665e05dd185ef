/*
 * Checks how armature data is registered by file, looked up by name and removed again. Registering
 * reads a file through the reader, which may keep its own copy, and creating an armature looks its
 * name up in the manager. An armature shares the data it was built from, so it must work on after
 * both the manager and the reader have let go.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/armature/ArmatureTestSupport.h"

namespace eng {
namespace {

using ArmatureDataManagerTest = ArmatureTest;

TEST_F(ArmatureDataManagerTest, AnUnknownNameGivesNullAndALogLine) {
    LogCapture logs;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(logs.contains("no registered armature file gives an armature named 'nobody'"));
}

TEST_F(ArmatureDataManagerTest, AnArmatureOutlivesTheRemovalOfItsFilesData) {
    // The per-use sequence: drop the reader's copy, register, create, remove the data at once.
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    ArmatureFileReader::getInstance().removeCachedFile(kTwoBones);
    ASSERT_TRUE(manager.addArmatureFileInfo(kTwoBones));
    Armature* armature = addTwoBones();
    ASSERT_TRUE(armature);
    manager.removeArmatureFileInfo(kTwoBones);
    // With this copy gone too, only the armature itself keeps the data alive for the checks below.
    ArmatureFileReader::getInstance().purge();
    EXPECT_EQ(manager.getArmatureData("two_bones"), nullptr);
    {
        LogCapture logs;
        EXPECT_EQ(Armature::create("two_bones"), nullptr);
    }

    armature->getAnimation()->play("wave");
    // A movement started after the removal still finds its key frames: 15 steps of 3 degrees.
    stage.step(15);
    EXPECT_NEAR(armature->getBone("arm")->getTween().rotation, 45, 1e-3);
    EXPECT_FLOAT_EQ(armature->getBone("body")->getBoneData()->scaleY, 2);
    EXPECT_EQ(armature->getArmatureData()->name, "two_bones");
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 3);

    ASSERT_TRUE(manager.addArmatureFileInfo(kTwoBones));
    EXPECT_NE(Armature::create("two_bones"), nullptr);
}

TEST_F(ArmatureDataManagerTest, FilesThatCannotBeReadRegisterNothing) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    LogCapture logs;
    EXPECT_FALSE(manager.addArmatureFileInfo("broken.ExportJson"));
    EXPECT_FALSE(manager.addArmatureFileInfo("missing.ExportJson"));
    EXPECT_EQ(manager.getArmatureData("broken"), nullptr);
    EXPECT_TRUE(logs.contains("Armature file 'broken.ExportJson': malformed"));
    EXPECT_TRUE(logs.contains("Armature file: cannot load asset \"missing.ExportJson\""));
    // Removing a file that was never registered must leave the others alone.
    manager.removeArmatureFileInfo("missing.ExportJson");
    EXPECT_NE(manager.getArmatureData("two_bones"), nullptr);
}

}  // namespace
}  // namespace eng
