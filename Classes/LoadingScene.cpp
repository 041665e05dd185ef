/*
 * Counts picture loads and reports their start and end through process-wide hooks. Until hooks are
 * set, the reports do nothing.
 */
#include "Classes/LoadingScene.h"

#include "engine/render/TextureCache.h"

namespace {

LoadingScene::CompletionHooks& completionHooks() {
    static LoadingScene::CompletionHooks hooks;
    return hooks;
}

void reportLoadStarted() {
    if (completionHooks().loadStarted) completionHooks().loadStarted();
}

void reportLoadComplete() {
    if (completionHooks().loadComplete) completionHooks().loadComplete();
}

}  // namespace

void LoadingScene::setCompletionHooks(const CompletionHooks& hooks) {
    completionHooks() = hooks;
}

LoadingScene* LoadingScene::create() {
    return eng::create<LoadingScene>();
}

bool LoadingScene::init() {
    if (!eng::Scene::init()) return false;
    // A scene that loads nothing must not hold up the switch, so it counts as complete from the
    // start; loadRes then reports a new start.
    reportLoadComplete();
    return true;
}

void LoadingScene::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

void LoadingScene::addLoadingLayer(eng::Node* node) {
    // A layer still shown by an earlier loading scene stays there; this one then shows nothing.
    if (node && !node->getParent()) addChild(node, 0);
}

void LoadingScene::loadRes(const std::string& path) {
    if (!resLoadStarted) {
        resLoadStarted = true;
        reportLoadStarted();
    }
    // Counted before the request, so that a callback arriving at once still finds its own load in
    // the total.
    ++requestedCount;
    retain();  // the scene must outlive the load it waits for
    eng::TextureCache::getInstance().addImageAsync(path, [this](eng::Texture* texture) {
        loadCallback(texture);
        // Must come last, as it may free the scene.
        release();
    });
}

void LoadingScene::loadCallback(eng::Texture*) {
    ++loadedCount;
    // The texture is not examined. If one load ends before the next is requested, completion is
    // reported for each.
    if (loadedCount >= requestedCount) reportLoadComplete();
}
