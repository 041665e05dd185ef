/*
 * Runs tools that work on a model's bones: bubbles on a bone's mask, bones that vanish or fade in
 * when passed over, a count of rubbing moves, and painting with a solid target. Where a class has
 * its own refresh, it reads the record into armature_ and its mask or lists, and later touches
 * rely on that state. The rectangle logics look the touched bone up by name and send
 * kLogicDoneEvent with that name. The last function registers these classes together with the
 * painting and animation logics.
 */
#include "Classes/mytool_effect/MyOperateLogic.h"

#include <algorithm>

#include "Classes/mytool_effect/MyAnimationLogic.h"
#include "Classes/mytool_effect/MyPaintingLogic.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"
#include "kit/util/FrameWorkHelper.h"

namespace {

constexpr float kRevealSeconds = 0.3f;
constexpr float kRevealEaseRate = 2.0f;
constexpr float kFlashHoldSeconds = 0.8f;
constexpr float kFlashFadeSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.5f;

eng::Bone* boneOf(const eng::Armature* armature, const std::string& name) {
    if (!armature) return nullptr;
    const auto& bones = armature->getBoneDic();
    const auto found = bones.find(name);
    return found == bones.end() ? nullptr : found->second;
}

// A bone's display runs no action by itself: the bone runs it for the length of `action`, after
// what it was doing is stopped.
void restartDisplayAction(eng::Bone* bone, eng::FiniteTimeAction* action) {
    bone->stopDisplayActions();
    bone->runDisplayAction(action);
}

}  // namespace

CreateDynamic* MyLogic_1_ext::MyLogic_1_extgd = nullptr;
CreateDynamic* MyLogic_2::MyLogic_2gd = nullptr;
CreateDynamic* MyLogic_5::MyLogic_5gd = nullptr;
CreateDynamic* MyLogic_6::MyLogic_6gd = nullptr;
CreateDynamic* MyLogic_6_ext::MyLogic_6_extgd = nullptr;
CreateDynamic* Mylogic_10_1_eff::Mylogic_10_1_effgd = nullptr;

void* MyLogic_1_ext::createRuntime() {
    return createRuntimeObject<MyLogic_1_ext>();
}

void MyLogic_1_ext::dataRefresh() {
    OperateLogic::dataRefresh();
    // The old area is dropped before the tests, so a refresh that stops early leaves no mask of
    // the previous bone behind.
    hitRect_ = eng::Rect();
    maskAlpha_.clear();
    maskWidth_ = maskHeight_ = 0;
    if (!bean_) return;
    bubbleImage_ = bean_->targetPath;
    armature_ = dynamic_cast<eng::Armature*>(bean_->model);
    if (!armature_) return;
    const auto& bones = armature_->getBoneDic();
    const auto found = bones.find(bean_->boneName);
    if (found == bones.end()) {
        eng::log("Assert failed: %s", "操作逻辑的中的骨骼名称有误");
        eng::log("%s function:%s line:%d", "jni/../../../Classes/mytool_effect/MyOperateLogic", "dataRefresh",
                 26);
        return;
    }
    readBoneMask(found->second);
}

void MyLogic_1_ext::createBubbles(const eng::Vec2& point) {
    if (!bubblePermission_) return;
    // Washed bubbles have left the scene; only those still on the bride count.
    results_.erase(
        std::remove_if(results_.begin(), results_.end(), [](const auto& r) { return !r->getParent(); }),
        results_.end());
    // Tested before the new bubble is added: with 150 held one more may come, with 151 held the
    // call ends here.
    if (results_.size() > kMaxHeldBubbles) return;
    eng::Node* bubble = makeBubble(point);
    if (!bubble) {
        // No bubble was made, so there is nothing to wait for and the next call may try at once.
        bubblePermission_ = true;
        return;
    }
    scheduleBubblePermission();
    addResult(bubble);
}

void* MyLogic_2::createRuntime() {
    return createRuntimeObject<MyLogic_2>();
}

void MyLogic_2::dataRefresh() {
    rectBones_.clear();
    partners_.clear();
    boneParts_.clear();
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    if (!armature_) {
        // The empty record every tool gets at registration has no model: nothing to say then.
        if (bean_ && bean_->model) eng::log("闯入数据与逻辑处理类所需数据不符...");
        return;
    }
    if (!FrameWorkHelper::splitWithForm(bean_->boneName, boneParts_)) return;
    if (boneParts_.size() < 2) {
        eng::log("闯入数据与逻辑处理类所需数据不符...");
        return;
    }
    // The bone map runs in byte order of the names, so both lists come sorted.
    std::vector<std::string> revealed, flashed;
    for (const auto& [name, bone] : armature_->getBoneDic()) {
        // Bones without a display take no rank. With a1, a2, a3 and b1, b2, b3, where a2 shows
        // nothing, the lists are a1, a3 and b1, b2, b3, so a3 is paired with b2. Byte order also
        // puts a10 before a2, which matters when numbering bones.
        if (!bone->getDisplayRenderNode()) continue;
        if (name.find(boneParts_[0]) != std::string::npos) {
            rectBones_.insert(name);
            revealed.push_back(name);
        }
        if (name.find(boneParts_[1]) != std::string::npos) flashed.push_back(name);
    }
    // Pairs stop at the shorter list. A bone left without a partner still turns transparent when
    // passed over, but nothing flashes for it.
    for (size_t i = 0; i < revealed.size() && i < flashed.size(); ++i) partners_[revealed[i]] = flashed[i];
}

void MyLogic_2::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect) return;
    if (const eng::Bone* bone = boneOf(armature_, name)) {
        if (eng::Node* display = bone->getDisplayRenderNode()) display->setOpacity(0);
        flashPartner(name);
        dispatchLogicEvent(kLogicDoneEvent, name);
    }
    // Erased last, and also when the armature has no such bone. partners_ keeps its entry until
    // the next refresh.
    rectBones_.erase(name);
}

void MyLogic_2::flashPartner(const std::string& boneName) const {
    const auto partner = partners_.find(boneName);
    if (partner == partners_.end()) return;
    eng::Bone* bone = boneOf(armature_, partner->second);
    if (!bone) return;
    // The partner appears within 0.3 s, holds for 0.8 s and fades for 0.5 s, 1.6 s in all, and
    // ends transparent. Passing another bone does not cut this short, since each partner runs its
    // own sequence.
    restartDisplayAction(
        bone, eng::Sequence::create(
                  eng::EaseOut::create(eng::FadeIn::create(kRevealSeconds), kRevealEaseRate),
                  eng::DelayTime::create(kFlashHoldSeconds), eng::FadeOut::create(kFlashFadeSeconds)));
}

void* MyLogic_5::createRuntime() {
    return createRuntimeObject<MyLogic_5>();
}

// Unlike the other move handlers here, this one does not pass the move on to a base class.
void MyLogic_5::touchMove(const eng::Vec2& previous, const eng::Vec2& /*current*/) {
    const std::string name = isInRect(previous);
    eng::Bone* bone = name == kNoRect ? nullptr : boneOf(armature_, name);
    if (!bone) return;
    // Each further move over the same bone stops the running fade, starts a new one of 0.5 s and
    // sends the event again.
    restartDisplayAction(bone, eng::FadeIn::create(kFadeInSeconds));
    dispatchLogicEvent(kLogicDoneEvent, name);
}

void* MyLogic_6::createRuntime() {
    return createRuntimeObject<MyLogic_6>();
}

void MyLogic_6::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect || !boneOf(armature_, name)) return;
    eng::log("==== %d ====", moveCount_);
    // Holds the count from before this move: 0 on the first move, 80 on the 81st, which is not yet
    // enough, and 81 on the 82nd, which passes the test. Counting goes on after that.
    const int before = moveCount_++;
    if (before > kMovesBeforeDone && !done_) {
        // Set before the event goes out, so a listener that calls resetMoves while handling it is
        // not overruled afterwards.
        done_ = true;
        dispatchLogicEvent(kLogicDoneEvent, name);
    }
}

// Both fields belong together: with done_ left true the event would never come again, and with the
// count left high it would come on the next move.
void MyLogic_6::resetMoves() {
    moveCount_ = 0;
    done_ = false;
}

void* MyLogic_6_ext::createRuntime() {
    return createRuntimeObject<MyLogic_6_ext>();
}

void MyLogic_6_ext::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    Logic_6::touchMove(previous, current);
    if (particle_) particle_->setGlobalZOrder(kParticleGlobalZ);
}

void* Mylogic_10_1_eff::createRuntime() {
    return createRuntimeObject<Mylogic_10_1_eff>();
}

void Mylogic_10_1_eff::touchDown(const eng::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!painting_) return;
    // Target, brush and solid setting are given anew at each touch-down, so a stroke does not
    // depend on what was last set on the canvas.
    painting_->useTarget(currentTarget_);
    painting_->useBrush(bean_->brushPath, Scribble::BRUSH_BLEND, 1.0f);
    painting_->getScribble()->setTargetSolid(true, 1.0f);
    addResult(painting_);
}

void Mylogic_10_1_eff::updateIndex(long index) {
    // The base goes first, so the painting receives currentTarget_ as it stands after the index
    // change.
    Logic_10::updateIndex(index);
    if (painting_) painting_->useTarget(currentTarget_);
}

void registerMyOperateLogics() {
    registerRuntimeClass<MyLogic_1_ext>(MyLogic_1_ext::MyLogic_1_extgd, "MyLogic_1_ext");
    registerRuntimeClass<Logic_1_1>(Logic_1_1::Logic_1_1gd, "Logic_1_1");
    registerRuntimeClass<Logic_2_1>(Logic_2_1::Logic_2_1gd, "Logic_2_1");
    registerRuntimeClass<MyLogic_2>(MyLogic_2::MyLogic_2gd, "MyLogic_2");
    registerRuntimeClass<MyLogic_5>(MyLogic_5::MyLogic_5gd, "MyLogic_5");
    registerRuntimeClass<MyLogic_6>(MyLogic_6::MyLogic_6gd, "MyLogic_6");
    registerRuntimeClass<MyLogic_6_ext>(MyLogic_6_ext::MyLogic_6_extgd, "MyLogic_6_ext");
    registerRuntimeClass<Logic_playAni>(Logic_playAni::Logic_playAnigd, "Logic_playAni");
    registerRuntimeClass<Logic_playAni_1>(Logic_playAni_1::Logic_playAni_1gd, "Logic_playAni_1");
    registerRuntimeClass<Logic_playAni_2>(Logic_playAni_2::Logic_playAni_2gd, "Logic_playAni_2");
    registerRuntimeClass<Mylogic_10_1_eff>(Mylogic_10_1_eff::Mylogic_10_1_effgd, "Mylogic_10_1_eff");
}
