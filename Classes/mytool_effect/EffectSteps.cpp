/*
 * Builds the action sequences and the touch lookup that several tool effects have in common. The
 * functions that animate only start their actions and return at once, so work that must wait for a
 * jump to finish belongs in the callback of jumpTo.
 */
#include "Classes/mytool_effect/EffectSteps.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "kit/tools/Tool.h"

namespace effectsteps {

void blinkForever(eng::Node* sprite) {
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeOut::create(kBlinkHalfSeconds), eng::FadeIn::create(kBlinkHalfSeconds))));
}

bool touchInTool(const Tool* tool, eng::Vec2& local) {
    const eng::Touch* touch = tool->getCurrentTouch();
    // `local` keeps its old value here, so callers must test the result before they use it.
    if (!touch) return false;
    local = tool->convertToNodeSpace(touch->getLocation());
    return true;
}

void jumpTo(eng::Node* sprite, const eng::Vec2& target, float height, const std::function<void()>& done) {
    eng::FiniteTimeAction* jump = eng::JumpTo::create(kJumpSeconds, target, height, kJumps);
    // Calling an empty std::function throws, so the callback step is added only when there is
    // something to call.
    if (done) {
        sprite->runAction(eng::Sequence::create(jump, eng::CallFunc::create(done)));
    } else {
        sprite->runAction(jump);
    }
}

void glideUseSpriteToTouch(Tool* tool, float degrees) {
    eng::Sprite* use = tool->getUseSprite();
    eng::Vec2 touch;
    if (touchInTool(tool, touch)) {
        // Both parts last 0.15 seconds and run together, so the sprite arrives just as it reaches
        // its angle.
        use->runAction(eng::Spawn::create(eng::MoveTo::create(kUsingSeconds, touch),
                                          eng::RotateTo::create(kUsingSeconds, degrees)));
    } else {
        use->runAction(eng::RotateTo::create(kUsingSeconds, degrees));
    }
}

}  // namespace effectsteps
