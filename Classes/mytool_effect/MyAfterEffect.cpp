/*
 * Each effect starts actions on the tool's sprites and returns at once; the rest happens in
 * callbacks when those actions finish. The lock set by lockAndStop therefore outlasts execute and
 * is released in the final callback, which an interrupted sequence would not reach. The effects
 * differ in where the use sprite ends, whether it stays visible, and which sprites are shown
 * again. The callbacks hold the bare tool pointer, so the tool must live until they have run.
 */
#include "Classes/mytool_effect/MyAfterEffect.h"

#include "Classes/mytool_effect/EffectSteps.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/Tool.h"

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kGlideSeconds = 0.5f;
constexpr float kStraightenSeconds = 0.3f;

// Old actions are stopped before an effect starts its own; the other way round, the new animation
// would be stopped as well.
void lockAndStop(Tool* tool) {
    tool->setActionLock(true);
    tool->stopToolAction();
}

// The use sprite moves to `target` while turning back to 0 degrees, then `done`.
void glideHome(Tool* tool, const eng::Vec2& target, const std::function<void()>& done) {
    // The move takes 0.5 seconds and the turn 0.3, so the sprite is upright for the last 0.2
    // seconds; `done` waits for the longer of the two.
    tool->getUseSprite()->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(kGlideSeconds, target),
                                                 eng::RotateTo::create(kStraightenSeconds, 0.0f)),
                              eng::CallFunc::create(done)));
}

void showAtFullOpacity(eng::Node* sprite) {
    sprite->setOpacity(255);
    sprite->setVisible(true);
}

}  // namespace

CreateDynamic* MyAfter_1::MyAfter_1gd = nullptr;
CreateDynamic* MyAfterNext::MyAfterNextgd = nullptr;
CreateDynamic* MyAfter_2::MyAfter_2gd = nullptr;
CreateDynamic* After_6_1::After_6_1gd = nullptr;
CreateDynamic* After_6_2::After_6_2gd = nullptr;
CreateDynamic* After_5_1::After_5_1gd = nullptr;

void* MyAfter_1::createRuntime() {
    return createRuntimeObject<MyAfter_1>();
}

void MyAfter_1::execute(Tool* tool, bool /*flag*/) {
    lockAndStop(tool);
    eng::Sprite* use = tool->getUseSprite();
    use->runAction(
        eng::Sequence::create(eng::FadeOut::create(kFadeSeconds), eng::CallFunc::create([tool, use] {
                                  use->setPosition(tool->getOriginUse());
                                  // Hidden before its opacity returns to 255, so it does not flash
                                  // at home, and a later setVisible(true) is enough to show it.
                                  use->setVisible(false);
                                  use->setOpacity(255);
                                  tool->getSelectSprite()->runAction(eng::FadeIn::create(kFadeSeconds));
                                  // Unlocks after the 0.3 second fade-out, while the select
                                  // sprite's own 0.3 second fade-in is only starting.
                                  tool->setActionLock(false);
                              })));
}

void* MyAfterNext::createRuntime() {
    return createRuntimeObject<MyAfterNext>();
}

// Takes no lock and leaves the use sprite alone; the blinking has no end of its own.
void MyAfterNext::execute(Tool* tool, bool /*flag*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    effectsteps::blinkForever(tool->getSelectSprite());
}

void* MyAfter_2::createRuntime() {
    return createRuntimeObject<MyAfter_2>();
}

void MyAfter_2::execute(Tool* tool, bool /*flag*/) {
    lockAndStop(tool);
    // The move has zero duration, but as part of a sequence it still comes before the callback
    // that hides the sprite.
    tool->getUseSprite()->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.0f, tool->getOriginUse()), eng::CallFunc::create([tool] {
                                  tool->getUseSprite()->setVisible(false);
                                  tool->getNormalSprite()->setVisible(true);
                                  tool->setActionLock(false);
                              })));
}

void* After_6_1::createRuntime() {
    return createRuntimeObject<After_6_1>();
}

void After_6_1::execute(Tool* tool, bool /*flag*/) {
    lockAndStop(tool);
    // The use sprite ends hidden on the select sprite's origin, not its own; nothing here moves it
    // back to its own.
    glideHome(tool, tool->getOriginSelect(), [tool] {
        tool->getUseSprite()->setVisible(false);
        showAtFullOpacity(tool->getSelectSprite());
        tool->getNormalSprite()->setVisible(true);
        tool->setActionLock(false);
        tool->getNormalSprite()->setOpacity(255);
    });
}

void* After_6_2::createRuntime() {
    return createRuntimeObject<After_6_2>();
}

void After_6_2::execute(Tool* tool, bool /*flag*/) {
    lockAndStop(tool);
    // Here the normal sprite regains full opacity before the glide, whereas After_6_1 restores it
    // in the callback.
    tool->getNormalSprite()->setOpacity(255);
    glideHome(tool, tool->getOriginSelect(), [tool] {
        tool->getUseSprite()->setVisible(true);
        showAtFullOpacity(tool->getSelectSprite());
        tool->getNormalSprite()->setVisible(true);
        tool->setActionLock(false);
    });
}

void* After_5_1::createRuntime() {
    return createRuntimeObject<After_5_1>();
}

void After_5_1::execute(Tool* tool, bool /*flag*/) {
    lockAndStop(tool);
    glideHome(tool, tool->getOriginUse(), [tool] {
        tool->setActionLock(false);
        // Only the opacity is restored; whether the normal and use sprites are visible is left as
        // it was.
        tool->getNormalSprite()->setOpacity(255);
    });
}

void registerMyAfterEffects() {
    registerRuntimeClass<MyAfter_1>(MyAfter_1::MyAfter_1gd, "MyAfter_1");
    registerRuntimeClass<MyAfterNext>(MyAfterNext::MyAfterNextgd, "MyAfterNext");
    registerRuntimeClass<MyAfter_2>(MyAfter_2::MyAfter_2gd, "MyAfter_2");
    registerRuntimeClass<After_6_1>(After_6_1::After_6_1gd, "After_6_1");
    registerRuntimeClass<After_6_2>(After_6_2::After_6_2gd, "After_6_2");
    registerRuntimeClass<After_5_1>(After_5_1::After_5_1gd, "After_5_1");
}
