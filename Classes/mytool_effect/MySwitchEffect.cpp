/*
 * Plays short sprite animations on a Tool when it is switched, clicked or used. An execute() call
 * starts the actions and returns at once. Where an effect locks the tool, the lock is given back
 * in a callback at the end of the motion, or straight away when there is nothing to move.
 * Click_Switch_1 also announces its result as an event that carries the tool, which the bath scene
 * uses to light or put out a candle.
 */
#include "Classes/mytool_effect/MySwitchEffect.h"

#include "Classes/mytool_effect/EffectSteps.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/Tool.h"

namespace {

constexpr float kShadowJumpHeight = 15.0f;
constexpr float kClickJumpHeight = 20.0f;
constexpr float kToolTilt = -45.0f;
constexpr float kUseTurn = -15.0f;

// The event data is the bare Tool pointer, so a listener has to cast it back to Tool* and to
// nothing else.
void dispatchSwitch(Tool* tool) {
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kToolSwitchEvent, tool);
}

}  // namespace

CreateDynamic* Click_Switch_1::Click_Switch_1gd = nullptr;
CreateDynamic* MyClickShadow_1::MyClickShadow_1gd = nullptr;
CreateDynamic* MyClick_1::MyClick_1gd = nullptr;
CreateDynamic* MyClick_2::MyClick_2gd = nullptr;
CreateDynamic* UsingShadow_3_ext::UsingShadow_3_extgd = nullptr;

void* Click_Switch_1::createRuntime() {
    return createRuntimeObject<Click_Switch_1>();
}

void Click_Switch_1::execute(Tool* tool, bool /*flag*/) {
    // Locked before the flame is looked up, so every way out of this method has to unlock again,
    // the early return below included.
    tool->setActionLock(true);
    tool->getNormalSprite()->setOpacity(255);
    eng::Node* flame = tool->getChildByTag(kFlameTag);
    if (!flame) {
        eng::log("==== Click_Switch_1 : no flame ====");
        tool->setActionLock(false);
        return;
    }
    if (!flame->isVisible()) {
        // Scaled to nothing before Show runs, otherwise the flame would flash at its old size for
        // a moment.
        flame->setScale(0.0f);
        flame->runAction(eng::Sequence::create(
            eng::Show::create(), eng::ScaleTo::create(kSwitchSeconds, 1.0f), eng::CallFunc::create([tool] {
                tool->setActionLock(false);
                dispatchSwitch(tool);
            })));
        return;
    }
    flame->setScale(1.0f);
    // The flame is hidden before the event goes out, because listeners read its visibility as the
    // new state. Sent earlier, a switch-off would look like a switch-on.
    flame->runAction(eng::Sequence::create(eng::ScaleTo::create(kSwitchSeconds, 0.0f),
                                           eng::CallFunc::create([tool, flame] {
                                               tool->setActionLock(false);
                                               flame->setVisible(false);
                                               dispatchSwitch(tool);
                                           })));
}

void* MyClickShadow_1::createRuntime() {
    return createRuntimeObject<MyClickShadow_1>();
}

void MyClickShadow_1::execute(Tool* tool, bool /*flag*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    effectsteps::jumpTo(tool->getSelectSprite(), tool->getOriginUse(), kShadowJumpHeight);
    // Both hops start together, so one callback is enough to unlock the tool. The negative height
    // makes this sprite dip by 15 while the other rises by 15.
    effectsteps::jumpTo(tool->getNormalSprite(), tool->getOriginUse(), -kShadowJumpHeight, [tool] {
        tool->getNormalSprite()->setVisible(true);
        tool->getSelectSprite()->setVisible(true);
        tool->setActionLock(false);
    });
}

void* MyClick_1::createRuntime() {
    return createRuntimeObject<MyClick_1>();
}

void MyClick_1::execute(Tool* tool, bool /*flag*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    if (!tool->getNormalSprite()->isVisible()) {
        tool->setActionLock(false);
        return;
    }
    effectsteps::jumpTo(tool->getNormalSprite(), tool->getOriginUse(), kClickJumpHeight,
                        [tool] { tool->setActionLock(false); });
}

void* MyClick_2::createRuntime() {
    return createRuntimeObject<MyClick_2>();
}

// Takes no lock, since a blink without an end has no moment at which to release one.
void MyClick_2::execute(Tool* tool, bool /*flag*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    effectsteps::blinkForever(tool->getSelectSprite());
}

void* UsingShadow_3_ext::createRuntime() {
    return createRuntimeObject<UsingShadow_3_ext>();
}

void UsingShadow_3_ext::execute(Tool* tool, bool /*flag*/) {
    tool->setRotation(kToolTilt);
    tool->setScale(1.0f);
    // Earlier actions are stopped before the fade and the glide start, so that they do not work
    // against the new ones.
    tool->stopToolAction();
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(eng::FadeOut::create(effectsteps::kUsingSeconds));
    tool->getUseSprite()->setVisible(true);
    effectsteps::glideUseSpriteToTouch(tool, kUseTurn);
}

void registerMySwitchEffects() {
    registerRuntimeClass<Click_Switch_1>(Click_Switch_1::Click_Switch_1gd, "Click_Switch_1");
    registerRuntimeClass<MyClickShadow_1>(MyClickShadow_1::MyClickShadow_1gd, "MyClickShadow_1");
    registerRuntimeClass<MyClick_1>(MyClick_1::MyClick_1gd, "MyClick_1");
    registerRuntimeClass<MyClick_2>(MyClick_2::MyClick_2gd, "MyClick_2");
    registerRuntimeClass<UsingShadow_3_ext>(UsingShadow_3_ext::UsingShadow_3_extgd, "UsingShadow_3_ext");
}
