#pragma once

#include "engine/platform/Stage.h"
#include "engine/platform/View.h"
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

}  // namespace eng::ui::testing
