/*
 * Runs a timed change between two scenes, holding a reference to each while it needs them.
 * initWithDuration must succeed before onEnter, which uses the incoming scene unchecked, and the
 * outgoing scene has to be set before onEnter to be told that its exit has begun. From then on
 * update adds up time until finish lets the outgoing scene go and hands the incoming one to the
 * Director. Subclasses change only the picture, by overriding drawScenes.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    return eng::createWith<TransitionScene>(
        [&](TransitionScene& transition) { return transition.initWithDuration(duration, incoming); });
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    Scene::init();
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    in_->retain();
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

void TransitionScene::setOutgoingScene(Scene* outgoing) {
    // Retaining before releasing keeps the scene alive when the same one is set again.
    if (outgoing) outgoing->retain();
    if (out_) out_->release();
    out_ = outgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_) finish();
}

void TransitionScene::finish() {
    // Both update and outside callers can get here; the flag makes the exit and hand-over happen
    // once.
    if (finished_) return;
    finished_ = true;
    elapsed_ = duration_;
    unscheduleUpdate();
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_->release();
        // Cleared so that the destructor does not release the scene a second time.
        out_ = nullptr;
    }
    Director::getInstance().finishTransition(this, in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (in_) {
        // The incoming scene is held through finish and released here, or in the destructor if
        // cleanup never ran.
        in_->release();
        in_ = nullptr;
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    drawScenes(renderer, parentToWorld);
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (in_) in_->visit(renderer, parentToWorld);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->color_ = color;
    transition->autorelease();
    return transition;
}

uint8_t TransitionFade::getCoverOpacity() const {
    const float t = getProgress();
    // Rises to full cover at the midpoint and falls back: t = 0.25 gives 0.5 and an opacity of
    // 128, t = 0.5 gives 255, and t = 1 gives 0.
    const float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
}

void TransitionFade::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) {
    // With no outgoing scene the incoming one is shown during the first half too.
    Scene* shown = getProgress() < 0.5f && out_ ? out_ : in_;
    if (shown) shown->visit(renderer, parentToWorld);
    QuadCommand cover;
    cover.size = Director::getInstance().getVisibleSize();
    cover.transform = parentToWorld;
    cover.color = Color4B(color_, getCoverOpacity());
    // Added after the scene's own quads so that the colour lies above them.
    renderer.addQuad(cover);
}

}  // namespace eng
