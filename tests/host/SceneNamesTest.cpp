/*
 * Checks how a scene's type becomes the name that scripts compare with, using a plain scene, a
 * null one and a scene arriving through a fade. During the fade the two functions differ: one
 * names the transition, the other the scene it brings in.
 */
#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "host/SceneNames.h"

namespace lumarelle_test {

// Lives in a named namespace so that there is a prefix to strip.
class MapScene : public eng::Scene {
public:
    static MapScene* create() {
        auto* scene = new MapScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

}  // namespace lumarelle_test

namespace host {
namespace {

TEST(SceneNamesTest, NamesAreTypeNamesWithoutNamespaceAndTransitionsShowTheIncomingScene) {
    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(sceneTypeName(nullptr), "");
    EXPECT_EQ(expectedSceneName(nullptr), "");

    director.runWithScene(eng::Scene::create());
    stage.step();
    EXPECT_EQ(expectedSceneName(director.getRunningScene()), "Scene");

    director.replaceScene(eng::TransitionFade::create(0.5f, lumarelle_test::MapScene::create()));
    stage.step();
    EXPECT_EQ(sceneTypeName(director.getRunningScene()), "TransitionFade");
    EXPECT_EQ(expectedSceneName(director.getRunningScene()), "MapScene");

    // One second outlasts the 0.5 s fade, so the incoming scene itself is now running.
    stage.advance(1.0);
    EXPECT_EQ(sceneTypeName(director.getRunningScene()), "MapScene");
}

}  // namespace
}  // namespace host
