/*
 * Runs the effects common to the tool logics: a particle that follows the action point, a looping
 * sound while the touch lasts and a click sound on a tap. setData stores the record and calls the
 * virtual dataRefresh, which rebuilds the particle stopped and hidden; touchDown starts it,
 * touchMove moves it and touchEnd stops it together with the loop. Heirs that override these steps
 * call them here first, so the record's effects run before their own work.
 */
#include "kit/tools/OperateLogic.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMAudioUtil.h"

namespace {

constexpr int kParticleZ = 50;
const eng::Vec2 kParkedParticle{-100, -100};

// A node's position counts in its parent's space, so the world point is converted first. Without a
// parent it is used as it stands.
void placeInParent(eng::Node* node, const eng::Vec2& world) {
    eng::Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

}  // namespace

OperateLogic::~OperateLogic() {
    stopLoopSound();
    // The particle's parent may be the very node being destroyed right now, so it is only
    // silenced here and goes with its parent.
    if (particle_) {
        particle_->stopSystem();
        particle_->setVisible(false);
    }
}

void OperateLogic::setData(ToolBean* bean) {
    bean_ = bean;
    dataRefresh();
}

void OperateLogic::dataRefresh() {
    // Comes before the early return, so a new record without a particle also gets rid of the old
    // one.
    removeParticle();
    if (!bean_ || bean_->particle.empty()) return;
    particle_ = eng::ParticleSystem::create(bean_->particle);
    if (!particle_) return;
    particle_->stopSystem();
    particle_->setVisible(false);
    particle_->setPosition(kParkedParticle);
    // Without a parent the particle is still held by `particle_` but hangs in no scene.
    if (eng::Node* parent = ToolManager::getInstance()->getParent()) parent->addChild(particle_, kParticleZ);
}

void OperateLogic::touchDown(const eng::Vec2& point) {
    if (bean_ && !bean_->soundLoop.empty()) {
        // A loop from an earlier touch may still be playing. Starting another would overwrite its
        // id, and nothing here could stop it any more.
        stopLoopSound();
        loopSoundId_ = CMAudioUtil::getInstance()->playEffect(bean_->soundLoop, true);
    }
    if (particle_) {
        placeInParent(particle_, point);
        particle_->setVisible(true);
        particle_->resetSystem();
    }
}

void OperateLogic::touchMove(const eng::Vec2& /*previous*/, const eng::Vec2& current) {
    if (particle_) placeInParent(particle_, current);
}

void OperateLogic::touchEnd(const eng::Vec2& /*point*/) {
    stopLoopSound();
    if (particle_) particle_->stopSystem();
}

void OperateLogic::touchClick(const eng::Vec2& /*point*/) {
    if (bean_ && !bean_->soundClick.empty()) CMAudioUtil::getInstance()->playEffect(bean_->soundClick);
}

void OperateLogic::addResult(eng::Node* node) {
    if (!node) return;
    const bool kept = std::any_of(results_.begin(), results_.end(), [&](const auto& r) { return r == node; });
    if (!kept) results_.emplace_back(node);
}

void OperateLogic::dispatchLogicEvent(const std::string& eventName, const std::string& name) {
    // `data` lives on the stack, so the pointer given to listeners is valid only during this call;
    // a listener that needs the values later must copy them.
    LogicData data{tool_, name};
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(eventName, &data);
}

void OperateLogic::stopLoopSound() {
    // A negative id means no loop is held, so touchEnd and the destructor may both call this.
    if (loopSoundId_ < 0) return;
    CMAudioUtil::getInstance()->stopEffectBySoundId(loopSoundId_);
    loopSoundId_ = -1;
}

void OperateLogic::removeParticle() {
    if (!particle_) return;
    particle_->removeFromParent();
    particle_ = nullptr;
}
