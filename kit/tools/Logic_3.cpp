/*
 * Drops bubbles along the stroke at a limited rate. A move passes its previous point to
 * createBubbles, which makes a bubble only while the permission flag is on, then turns the flag
 * off and has the scheduler turn it on again. init must run before the first move, because the
 * flag starts off. Bubbles gather in the base's results until clearResults fades them.
 */
#include "kit/tools/Logic_3.h"

#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/LogicResults.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

namespace {

constexpr const char* kPermissionKey = "Logic_3::canCreateBubbles";

}  // namespace

CreateDynamic* Logic_3::Logic_3gd = nullptr;

void* Logic_3::createRuntime() {
    return createRuntimeObject<Logic_3>();
}

Logic_3::~Logic_3() {
    // The scheduled callback captures `this`, so one still waiting must not outlive the object.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool Logic_3::init() {
    bubblePermission_ = true;
    return true;
}

void Logic_3::dataRefresh() {
    OperateLogic::dataRefresh();
    bubbleImage_ = bean_ ? bean_->targetPath : "";
    // Null for a model that is not an armature; the bubble is then placed with a null armature.
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
}

void Logic_3::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    createBubbles(previous);
}

void Logic_3::touchEnd(const eng::Vec2& point) {
    OperateLogic::touchEnd(point);
    dispatchLogicEvent(kLogicDoneEvent, bean_ ? bean_->boneName : "");
}

void Logic_3::clearResults() {
    for (const auto& bubble : results_) LogicResults::fadeAway(bubble);
    results_.clear();
}

void Logic_3::createBubbles(const eng::Vec2& point) {
    if (!bubblePermission_) return;
    eng::Node* bubble = makeBubble(point);
    if (!bubble) return;
    // The permission is spent only once a bubble exists. When the picture cannot be shown, the
    // flag stays on and the next move tries again.
    bubblePermission_ = false;
    scheduleBubblePermission();
    addResult(bubble);
}

void Logic_3::canCreateBubbles(float /*dt*/) {
    bubblePermission_ = true;
}

eng::Node* Logic_3::makeBubble(const eng::Vec2& point) {
    if (bubbleImage_.empty()) return nullptr;
    eng::Sprite* bubble = eng::Sprite::create(bubbleImage_);
    if (!bubble || !LogicResults::addAtWorldPoint(bubble, point, armature_)) return nullptr;
    bubble->setScale(0.1f);
    // The remainder runs from 0 to 9; a remainder of 7, for example, gives 0.5 + 0.7 = 1.2.
    const float scale = 0.5f + static_cast<float>(eng::Random::getInstance().next() % 10) / 10.0f;
    bubble->runAction(eng::ScaleTo::create(kBubbleGrowSeconds, scale));
    return bubble;
}

void Logic_3::scheduleBubblePermission() {
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { canCreateBubbles(dt); }, this, 0,
                                                         0, kPermissionDelay, false, kPermissionKey);
}
