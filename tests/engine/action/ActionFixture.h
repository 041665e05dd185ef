#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

// A running scene with one node on it at the origin.
class ActionFixture : public ::testing::Test {
protected:
    ActionFixture() {
        scene = Scene::create();
        director.runWithScene(scene);
        stage.step();
        node = Node::create();
        scene->addChild(node);
    }

    // One second of frames after the first step, which applies progress 0.
    static constexpr int kFramesPerSecond = 60;

    Stage stage;
    Director& director = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace eng
