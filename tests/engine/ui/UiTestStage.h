#pragma once

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/platform/Stage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::ui::testing {

// A running scene on a stage showing the 640 x 960 design in the given frame.
class UiTestStage {
public:
    explicit UiTestStage(Size frame = {640, 960}, bool render = false) : stage_(frame, render) {
        Director& director = Director::getInstance();
        director.getView()->setDesignResolutionSize({640, 960});
        scene_ = Scene::create();
        director.runWithScene(scene_);
        stage_.step();
    }

    Stage& stage() { return stage_; }
    Scene* scene() const { return scene_; }
    Size visibleSize() const { return Director::getInstance().getVisibleSize(); }

private:
    Stage stage_;
    Scene* scene_ = nullptr;
};

// Reads pictures and layouts from the test data folder for as long as it lives.
class UiDataRoot {
public:
    UiDataRoot() : previous_(FileUtils::getInstance().getAssetRoot()) {
        FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/ui");
    }
    ~UiDataRoot() { FileUtils::getInstance().setAssetRoot(previous_); }
    UiDataRoot(const UiDataRoot&) = delete;
    UiDataRoot& operator=(const UiDataRoot&) = delete;

private:
    std::string previous_;
};

}  // namespace eng::ui::testing
