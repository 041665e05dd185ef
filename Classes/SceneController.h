#pragma once

#include <functional>

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
class Scene;
class Texture;
}  // namespace eng

class LoadingScene;

// Carries every change of scene through a loading scene: a white fade into it, a poll every
// quarter second until the wall clock's whole seconds have moved on by the minimum time (or
// the maximum, when the loading layer never arrived), and a fade into the next scene.
class SceneController : public eng::Ref {
public:
    using SceneFactory = std::function<eng::Scene*()>;

    static SceneController* getInstance();

    ~SceneController() override;
    virtual void pushLoaing(eng::Node* layer);
    virtual void replaceLoaing(eng::Node* layer);
    virtual LoadingScene* getLoadingScene(eng::Node* layer);
    virtual void pushScene(eng::Scene* scene);
    virtual void replaceScene(eng::Scene* scene);
    virtual eng::Scene* getNextScene();
    virtual void setNextScene(const SceneFactory& factory);
    virtual bool gotoNextScene();
    virtual void timeCheckSchedule(float dt);
    virtual void checkGotoNext();
    virtual float getLoadingMaxTime() const { return loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds) { loadingMaxTime = seconds; }
    virtual float getLoadingMinTime() const { return loadingMinTime; }
    virtual void setLoadingMinTime(float seconds) { loadingMinTime = seconds; }

    void enterLoading() { inLoading = true; }
    void exitLoading() { inLoading = false; }
    bool isInloading() const { return inLoading; }
    void loadingComplete() { loadComplete = true; }
    void resLoading() { loadComplete = false; }
    void setAdClose(bool closed) { adClosed = closed; }

    // Read by tests.
    bool isLoadComplete() const { return loadComplete; }
    bool isMinTimeReached() const { return minTimeReached; }
    bool isAdClosed() const { return adClosed; }
    bool isWaiting() const;
    // Back to the state after construction (tests).
    void reset();

private:
    SceneController() = default;
    void startWaiting();

    SceneFactory nextScene;
    float loadingMaxTime = 5.0f;
    float loadingMinTime = 2.0f;
    bool loadComplete = false;
    bool minTimeReached = false;
    bool adClosed = false;
    bool inLoading = false;
    eng::TimeValue startTime;
};
