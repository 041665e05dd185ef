/*
 * Launches the application on a test stage and checks what that leaves behind in the director, the
 * file search paths and the runtime factory. Each test starts from a fresh delegate and calls
 * applicationDidFinishLaunching itself, after changing the view if it needs to. One test goes on
 * to send the application to the background and back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/AppDelegate.h"
#include "Classes/scene/OpeningScene.h"
#include "engine/base/FileUtils.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/RuntimeObject.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

// Members are initialised in the order declared: stage needs game, and application, coming last,
// is destroyed before the stage it ran on.
class AppDelegateTest : public ::testing::Test {
protected:
    gametest::SceneTestStage game;
    eng::Stage& stage = game.stage();
    eng::Director& director = eng::Director::getInstance();
    std::unique_ptr<AppDelegate> application{gameMain()};
};

TEST_F(AppDelegateTest, LaunchingKeepsTheHostsViewAndRunsTheOpeningWithoutAFade) {
    eng::View* hostView = director.getView();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    EXPECT_EQ(director.getView(), hostView);
    EXPECT_NE(hostView->getTitle(), "My Game");
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    const auto& paths = eng::FileUtils::getInstance().getSearchPaths();
    EXPECT_EQ(paths.back(), "content/");
    ASSERT_NE(LoadingLayerBase::s_pAdInstance, nullptr);

    stage.step();
    EXPECT_FALSE(director.isInTransition());
    EXPECT_NE(gametest::SceneTestStage::runningLayer<OpeningScene>(), nullptr);
    // The loading layer exists after launch but is attached to nothing, as the opening appears
    // without a loading scene.
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance->getParent(), nullptr);
}

TEST_F(AppDelegateTest, LaunchingRegistersTheKitsLogicsByClassName) {
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    // These names are looked up as strings, so a renamed or unregistered class would fail at run
    // time and not at compile time.
    for (const char* name :
         {"Logic_3", "Logic_1_ext", "Logic_6", "Logic_MakeUp", "Logic_10", "Logic_2_ext", "Logic_5_ext"})
        EXPECT_NE(runtimeObjectAs<OperateLogic>(RuntimeFactory::getInstance()->getRuntimeByName(name)),
                  nullptr)
            << name;
}

TEST_F(AppDelegateTest, LaunchingWithoutAViewMakesOneTitledMyGame) {
    // Removes the view that came with the stage, so the launch has to supply one.
    director.setView(nullptr);
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->getTitle(), "My Game");
}

TEST_F(AppDelegateTest, TheBackgroundOnlyFreezesTheFrameLoop) {
    application->applicationDidFinishLaunching();
    stage.step();
    eng::Scene* opening = director.getRunningScene();
    // Clears the record so that the count at the end covers only what happens from the background
    // onwards.
    game.clearSounds();
    application->applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    // Frames requested while the loop is stopped must not replace the opening scene.
    stage.step(120);
    application->applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(director.getRunningScene(), opening);
    EXPECT_EQ(game.musicPlayed(""), 0u);
}

}  // namespace
