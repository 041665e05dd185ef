/*
 * Runs the wait between two scenes. A switch puts a loading scene on screen and starts a poll
 * every quarter second; the poll moves on once the minimum time has passed, the loads are complete
 * and the ad is closed. Past the maximum time it stops waiting for loads and ad. The next scene
 * comes from a stored factory, and without one the loading scene is popped, which uncovers the
 * scene beneath a pushed one.
 */
#include "Classes/SceneController.h"

#include "Classes/LoadingScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kPollSeconds = 0.25f;
const char* const kPollKey = "SceneController::timeCheckSchedule";

eng::Scene* runningScene() {
    return eng::Director::getInstance().getRunningScene();
}

// With no running scene both casts give null and the answer is false.
bool runningSceneIsTransitionOrLoading() {
    eng::Scene* scene = runningScene();
    return dynamic_cast<eng::TransitionScene*>(scene) || dynamic_cast<LoadingScene*>(scene);
}

}  // namespace

SceneController* SceneController::getInstance() {
    // Lives for the whole process.
    static SceneController* const controller = [] {
        auto* made = new SceneController();
        // The hooks use the new pointer directly, since calling getInstance here would re-enter
        // the static's own initialisation.
        LoadingScene::setCompletionHooks(
            {[made] { made->resLoading(); }, [made] { made->loadingComplete(); }});
        return made;
    }();
    return controller;
}

SceneController::~SceneController() {
    // The scheduled poll captures this object and must not outlive it.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

LoadingScene* SceneController::getLoadingScene(eng::Node* layer) {
    LoadingScene* scene = LoadingScene::create();
    if (scene) scene->addLoadingLayer(layer);
    return scene;
}

void SceneController::replaceLoaing(eng::Node* layer) {
    LoadingScene* scene = getLoadingScene(layer);
    if (scene) replaceScene(eng::TransitionFade::create(kFadeSeconds, scene, eng::Color3B::WHITE));
}

void SceneController::pushLoaing(eng::Node* layer) {
    LoadingScene* scene = getLoadingScene(layer);
    if (scene) pushScene(eng::TransitionFade::create(kFadeSeconds, scene, eng::Color3B::WHITE));
}

// Expects a loading scene or a fade into one, because the poll started here ends by popping any
// other running scene. Unlike pushScene, it also works in the middle of a fade.
void SceneController::replaceScene(eng::Scene* scene) {
    minTimeReached = false;
    setAdClose(false);
    eng::Director::getInstance().replaceScene(scene);
    startWaiting();
}

void SceneController::pushScene(eng::Scene* scene) {
    // A second push during a fade or a loading scene is dropped, so loading scenes do not pile up
    // on the stack.
    if (runningSceneIsTransitionOrLoading()) return;
    minTimeReached = false;
    setAdClose(false);
    eng::Director::getInstance().pushScene(scene);
    startWaiting();
}

void SceneController::startWaiting() {
    // Each switch restarts the clock. The key and this object together identify the poll, and
    // isWaiting and the unschedule calls must use the same pair.
    startTime = eng::Clock::current().now();
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { timeCheckSchedule(dt); }, this,
                                                         kPollSeconds, eng::Scheduler::REPEAT_FOREVER, 0,
                                                         false, kPollKey);
}

bool SceneController::isWaiting() const {
    return eng::Director::getInstance().getScheduler().isScheduled(kPollKey, this);
}

void SceneController::setNextScene(const SceneFactory& factory) {
    nextScene = factory;
}

eng::Scene* SceneController::getNextScene() {
    return nextScene ? nextScene() : nullptr;
}

void SceneController::timeCheckSchedule(float) {
    // Only the whole seconds count: a switch at 10.9 s has waited 2 seconds at 12.0 s.
    const float elapsed = static_cast<float>(eng::Clock::current().now().seconds - startTime.seconds);
    if (elapsed >= loadingMinTime) minTimeReached = true;
    // With the 5 second limit that reset sets, a switch at 10.9 s is released at 15.0 s, so a load
    // or an ad that never reports back cannot block the game.
    if (elapsed >= loadingMaxTime) {
        loadComplete = true;
        adClosed = true;
    }
    checkGotoNext();
}

void SceneController::checkGotoNext() {
    if (!(minTimeReached && loadComplete && adClosed)) return;
    // The poll stops only after a switch was made; a refusal leaves it running to try again a
    // quarter second later.
    if (gotoNextScene()) eng::Director::getInstance().getScheduler().unschedule(kPollKey, this);
}

bool SceneController::gotoNextScene() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* running = runningScene();
    // While a fade runs, the transition is the running scene, and the loading scene cannot be
    // recognised until it ends.
    if (dynamic_cast<eng::TransitionScene*>(running)) return false;
    exitLoading();
    if (dynamic_cast<LoadingScene*>(running)) {
        // Null means either no factory or a factory that built nothing; both return to the scene
        // below.
        if (eng::Scene* next = getNextScene()) {
            director.replaceScene(next);
        } else {
            director.popScene();
        }
        // Cleared so that a later loading scene without a destination does not reuse this factory.
        nextScene = nullptr;
    } else {
        eng::log("当前场景不是LoadingScene类,直接调用popScene弹出");
        director.popScene();
    }
    return true;
}

// Restores the flags and the time limits and stops the poll, but leaves the director's scenes and
// the loading hooks as they are.
void SceneController::reset() {
    eng::Director::getInstance().getScheduler().unschedule(kPollKey, this);
    nextScene = nullptr;
    loadingMaxTime = 5.0f;
    loadingMinTime = 2.0f;
    loadComplete = minTimeReached = adClosed = inLoading = false;
    startTime = {};
}
