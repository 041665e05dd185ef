/*
 * Isolates armature tests from each other. The asset root, the file reader and the data manager
 * are global, so each test starts with them freshly set or emptied and puts them back or empties
 * them at the end. A test builds armatures through the helper, moves time on with the stage and
 * reads the results back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

// A running scene, the armature fixtures as the asset root and the two-bone file registered.
class ArmatureTest : public ::testing::Test {
protected:
    static constexpr const char* kTwoBones = "two_bones.ExportJson";

    explicit ArmatureTest(bool render = false)
        : previousRoot_(FileUtils::getInstance().getAssetRoot()), stage({640, 960}, render) {
        FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/armature");
        ArmatureFileReader::getInstance().purge();
        ArmatureDataManager::getInstance().removeAll();
        ArmatureDataManager::getInstance().addArmatureFileInfo(kTwoBones);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // One step gets the new scene running, so armatures added afterwards are entered at once.
        stage.step();
    }
    ~ArmatureTest() override {
        ArmatureDataManager::getInstance().removeAll();
        ArmatureFileReader::getInstance().purge();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // A two-bone armature on the stage at `position`.
    Armature* addTwoBones(const Vec2& position = {100, 200}) {
        Armature* armature = Armature::create("two_bones");
        if (!armature) return nullptr;
        armature->setPosition(position);
        scene->addChild(armature);
        return armature;
    }

    // Declared before the stage, so the old root is read before the stage is built.
    std::string previousRoot_;
    Stage stage;
    Scene* scene = nullptr;
};

}  // namespace eng
