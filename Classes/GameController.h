#pragma once

#include "engine/base/Ref.h"
#include "kit/util/SingleTon.h"

#include <vector>

namespace eng {
class Scene;
class Texture;
}  // namespace eng

// Scene ids kept in the game record; the map's markers carry the same numbers.
enum GameSceneId {
    kSceneHome = 0,
    kSceneBath = 1,
    kSceneSpa = 2,
    kSceneMixDrink = 3,
    kSceneMakeUp = 4,
    kSceneDress = 5,
    kSceneWeddingRoom = 6,
    kScenePhoto = 7,
};

// The one way between the game's scenes: each enter operation stores the next scene's
// factory with the scene controller, switches to a loading scene and records the scene id.
class GameController : public SingleTon<GameController> {
public:
    GameController() = default;
    virtual ~GameController();

    void enterMainScene();
    void enterMapScene();
    void enterBathScene();
    void enterSpaScene();
    void enterMakeUpScene();
    void enterDressScene();
    void enterShareScene();
    void enterWeddingRoom();
    void enterMixDrinkScene();

    // The music each destination starts when its loading ends; "" for the home screen, which
    // starts its own.
    static const char* musicForScene(int sceneId);
    static const char* mapMusic() { return "sound/bg/home&map.mp3"; }

    std::vector<eng::Texture*>& getPreloadedTextures() { return preloadedTextures; }

private:
    static eng::Scene* buildHomeScene();
    static eng::Scene* buildMapScene();
    static eng::Scene* buildBathScene();
    static eng::Scene* buildSpaScene();
    static eng::Scene* buildMakeUpScene();
    static eng::Scene* buildDressScene();
    static eng::Scene* buildShareScene();
    static eng::Scene* buildMixDrinkScene();
    static eng::Scene* buildWeddingRoom();
    // The usual road of an activity: the factory, the loading scene, the id.
    void enterActivity(eng::Scene* (*build)(), int sceneId);

    std::vector<eng::Texture*> preloadedTextures;
};
