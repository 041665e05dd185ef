/*
 * Moves the game from scene to scene by way of a loading scene. An enter method hands the scene
 * controller a pointer to a static build method, then switches to the loading scene; the
 * controller calls the build method once the loading wait is over. The destination's music and
 * scene therefore start at the end of the wait, not when the enter method is called. Activities go
 * through enterActivity, while the map takes its own path and leaves the recorded scene id alone.
 */
#include "Classes/GameController.h"

#include <iterator>

#include "Classes/GameData.h"
#include "Classes/LoadingScene.h"
#include "Classes/SceneController.h"
#include "Classes/scene/BathScene.h"
#include "Classes/scene/DressScene.h"
#include "Classes/scene/HomeScene.h"
#include "Classes/scene/MakeUpScene.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/MixDrinkGame.h"
#include "Classes/scene/ShareScene.h"
#include "Classes/scene/SpaScene.h"
#include "Classes/scene/WeddingRoom.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transition.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/util/CMAudioUtil.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

// A null scene stays null instead of being wrapped in a fade, so the scene controller sees that
// nothing was built and pops the loading scene.
eng::Scene* fadeInto(eng::Scene* scene) {
    return scene ? eng::TransitionFade::create(kFadeSeconds, scene, eng::Color3B::WHITE) : nullptr;
}

}  // namespace

GameController::~GameController() {
    // Each entry gives up one reference here, so whoever adds a texture to the list must leave it
    // one; a texture listed twice is released twice.
    for (eng::Texture* texture : preloadedTextures) texture->release();
}

const char* GameController::musicForScene(int sceneId) {
    static const char* const kMusic[] = {
        "",                         // home: the home screen asks for its own
        "sound/bg/bath&spa.mp3",    // bath
        "sound/bg/bath&spa.mp3",    // spa
        "sound/bg/minigames.mp3",   // mix drink
        "sound/bg/make&dress.mp3",  // make-up
        "sound/bg/make&dress.mp3",  // dress-up
        "sound/bg/minigames.mp3",   // wedding room
        "sound/bg/photo.mp3",       // photo
    };
    // The id is the index into the table, so the rows must keep the order of GameSceneId:
    // kSceneMakeUp is 4 and gives the fifth row, make&dress.mp3. Ids below 0 or above 7 give "".
    return sceneId >= 0 && sceneId < static_cast<int>(std::size(kMusic)) ? kMusic[sceneId] : "";
}

eng::Scene* GameController::buildHomeScene() {
    return fadeInto(HomeScene::scene());
}

eng::Scene* GameController::buildMapScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(mapMusic());
    return fadeInto(MapScene::scene());
}

eng::Scene* GameController::buildBathScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneBath));
    return fadeInto(BathScene::scene());
}

eng::Scene* GameController::buildSpaScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneSpa));
    return fadeInto(SpaScene::scene());
}

eng::Scene* GameController::buildMakeUpScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneMakeUp));
    return fadeInto(MakeUpScene::scene());
}

eng::Scene* GameController::buildDressScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneDress));
    return fadeInto(DressScene::scene());
}

eng::Scene* GameController::buildShareScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kScenePhoto));
    return fadeInto(ShareScene::scene());
}

eng::Scene* GameController::buildMixDrinkScene() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneMixDrink));
    return fadeInto(MixDrinkGame::scene());
}

eng::Scene* GameController::buildWeddingRoom() {
    CMAudioUtil::getInstance()->playBackGroundMusic(musicForScene(kSceneWeddingRoom));
    return fadeInto(WeddingRoom::scene());
}

// The factory replaces one still waiting from an earlier call, so the last destination asked for
// wins. The id is recorded even when no loading scene could be created and the switch did not
// happen.
void GameController::enterActivity(eng::Scene* (*build)(), int sceneId) {
    SceneController::getInstance()->setNextScene(build);
    SceneController::getInstance()->replaceLoaing(LoadingLayerBase::s_pAdInstance);
    SingleTon<GameData>::getInstance()->setSceneID(sceneId);
}

void GameController::enterMainScene() {
    enterActivity(&GameController::buildHomeScene, kSceneHome);
}

// Takes the same steps as replaceLoaing, with an equal white fade of half a second, but writes no
// scene id: while the map is shown, GameData still holds the id set before.
void GameController::enterMapScene() {
    SceneController* controller = SceneController::getInstance();
    controller->setNextScene(&GameController::buildMapScene);
    LoadingScene* loading = controller->getLoadingScene(LoadingLayerBase::s_pAdInstance);
    if (loading) controller->replaceScene(fadeInto(loading));
}

void GameController::enterBathScene() {
    enterActivity(&GameController::buildBathScene, kSceneBath);
}

void GameController::enterSpaScene() {
    enterActivity(&GameController::buildSpaScene, kSceneSpa);
}

void GameController::enterMakeUpScene() {
    enterActivity(&GameController::buildMakeUpScene, kSceneMakeUp);
}

void GameController::enterDressScene() {
    enterActivity(&GameController::buildDressScene, kSceneDress);
}

void GameController::enterShareScene() {
    enterActivity(&GameController::buildShareScene, kScenePhoto);
}

void GameController::enterWeddingRoom() {
    enterActivity(&GameController::buildWeddingRoom, kSceneWeddingRoom);
}

void GameController::enterMixDrinkScene() {
    enterActivity(&GameController::buildMixDrinkScene, kSceneMixDrink);
}
