/*
 * Boots the game in a fixed order: view, frame rate, visible rectangle, search path and loading
 * hooks are in place before the opening scene is built and run. The registration object gives the
 * host a factory, so gameMain makes the application object when the host asks for one. Going to
 * the background stops the director's animation, and coming back starts it again.
 */
#include "Classes/AppDelegate.h"

#include "Classes/SceneController.h"
#include "Classes/layer/AdsLayer.h"
#include "Classes/mytool_effect/GameToolClasses.h"
#include "Classes/scene/OpeningScene.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/ApplicationFactory.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/util/CMVisibleRect.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

// The kit's loading layer reports to the scene controller through these.
void connectLoadingLayerToSceneController() {
    // None of the three hooks captures anything; each looks up the scene controller when it fires,
    // so connecting them does not create the controller.
    LoadingLayerBase::setHooks({[] { SceneController::getInstance()->enterLoading(); },
                                [](bool closed) { SceneController::getInstance()->setAdClose(closed); },
                                [] { SceneController::getInstance()->exitLoading(); }});
}

// The host starts the game through this when the library is loaded.
const eng::ApplicationRegistration registration([]() -> eng::Application* { return gameMain(); });

}  // namespace

AppDelegate* gameMain() {
    eng::log("main: %s", __func__);
    return new AppDelegate();
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    // A view the director already has is kept; only a missing one is created.
    if (!director.getView()) director.setView(new eng::View("My Game"));
    director.setAnimationInterval(kFrameInterval);
    CMVisibleRect::setupVisibleRect(640, 960);
    eng::FileUtils::getInstance().addSearchPath("content/");
    connectLoadingLayerToSceneController();
    registerGameToolClasses();
    // The kit keeps the layer for the whole run.
    AdsLayer::create();
    director.runWithScene(OpeningScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
}
