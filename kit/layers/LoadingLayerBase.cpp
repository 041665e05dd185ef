/*
 * Holds the current loading layer in a static pointer and reports its coming and going through
 * replaceable functions; one left empty is logged and skipped.
 */
#include "kit/layers/LoadingLayerBase.h"

#include "engine/base/Log.h"

LoadingLayerBase* LoadingLayerBase::s_pAdInstance = nullptr;

namespace {

// Built on first use, so setHooks works even when called during static initialisation.
LoadingLayerBase::Hooks& hooks() {
    static LoadingLayerBase::Hooks installed;
    return installed;
}

}  // namespace

void LoadingLayerBase::setHooks(const Hooks& newHooks) {
    hooks() = newHooks;
}

bool LoadingLayerBase::init() {
    if (!eng::Layer::init()) return false;
    // The older layer's reference is given back before the pointer is overwritten, as nothing else
    // here remembers it.
    if (s_pAdInstance) s_pAdInstance->release();
    s_pAdInstance = this;
    retain();
    return true;
}

void LoadingLayerBase::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (hooks().enterLoading) {
        hooks().enterLoading();
    } else {
        eng::log("LoadingLayerBase: no enterLoading hook set");
    }
    if (hooks().setAdClose) {
        hooks().setAdClose(true);
    } else {
        eng::log("LoadingLayerBase: no setAdClose hook set");
    }
}

void LoadingLayerBase::onExit() {
    eng::Layer::onExit();
    if (hooks().exitLoading) {
        hooks().exitLoading();
    } else {
        eng::log("LoadingLayerBase: no exitLoading hook set");
    }
}
