/*
 * Slides the outgoing scene one window width to the right while the incoming scene lies still at
 * the origin beneath it. Entering places the incoming scene and starts the slide, and the callback
 * at the end of the slide finishes the transition.
 */
#include "Classes/scene/TransitionMoveOutR.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"

TransitionMoveOutR* TransitionMoveOutR::create(float duration, eng::Scene* scene) {
    return eng::createWith<TransitionMoveOutR>(
        [&](TransitionMoveOutR& transition) { return transition.initWithDuration(duration, scene); });
}

void TransitionMoveOutR::onEnter() {
    eng::TransitionScene::onEnter();
    initScenes();
    if (!out_) return;
    out_->runAction(eng::Sequence::create(action(), eng::CallFunc::create([this] { finish(); })));
}

eng::ActionInterval* TransitionMoveOutR::action() {
    const float width = eng::Director::getInstance().getWinSize().width;
    // The target is absolute: with a window 640 wide, a scene starting at x 0 ends at x 640, just
    // out of sight.
    return eng::MoveTo::create(duration_, eng::Vec2{width, 0});
}

eng::ActionInterval* TransitionMoveOutR::easeActionWithAction(eng::ActionInterval* action) {
    return eng::EaseOut::create(action, 2.0f);
}

void TransitionMoveOutR::initScenes() {
    in_->setPosition(0, 0);
}

void TransitionMoveOutR::drawScenes(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    if (in_) in_->visit(renderer, parentToWorld);
    if (out_) out_->visit(renderer, parentToWorld);
}
