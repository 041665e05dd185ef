#pragma once

#include <functional>

#include "engine/scene/Scene.h"

// The base of the one loading layer that moves from loading scene to loading scene for the whole
// run. It tells the game's scene controller when it is on screen and when it has gone, through
// hooks that the game sets at start-up.
class LoadingLayerBase : public eng::Layer {
public:
    struct Hooks {
        std::function<void()> enterLoading;
        std::function<void(bool)> setAdClose;
        std::function<void()> exitLoading;
    };
    static void setHooks(const Hooks& hooks);

    // The loading layer, kept with a reference of its own; the newest initialised layer replaces
    // (and lets go of) an older one.
    static LoadingLayerBase* s_pAdInstance;

    bool init() override;
    // Tells the controller that the loading has entered and that it may leave it.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    LoadingLayerBase() = default;
};
