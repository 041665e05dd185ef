#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Texture;
}

// The scene shown between two game scenes; it holds the one loading layer while that layer
// is free, and counts asynchronous picture loads.
class LoadingScene : public eng::Scene {
public:
    // Whom a loading scene tells that its loads have started and that they are complete. The
    // scene controller sets them when it is made, so that this scene needs to know nothing of it.
    struct CompletionHooks {
        std::function<void()> loadStarted;
        std::function<void()> loadComplete;
    };
    static void setCompletionHooks(const CompletionHooks& hooks);

    static LoadingScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    virtual void addLoadingLayer(eng::Node* node);
    virtual void loadRes(const std::string& path);
    virtual void loadCallback(eng::Texture* texture);

protected:
    LoadingScene() = default;
    friend struct eng::Creation;

private:
    int requestedCount = 0;
    int loadedCount = 0;
    bool resLoadStarted = false;
};
