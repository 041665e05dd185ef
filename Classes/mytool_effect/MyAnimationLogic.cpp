/*
 * Takes a movement name and a bone list from the tool's record and answers moves over a rectangle
 * with an event. Logic_playAni only fills aniName and boneList at refresh; its two subclasses
 * inherit that refresh and add the move handling. One of them also plays aniName on the armature,
 * so it depends on a refresh having run before the first move.
 */
#include "Classes/mytool_effect/MyAnimationLogic.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"
#include "kit/util/FrameWorkHelper.h"

namespace {

constexpr const char* kSuccessLine = "==================================  success";

}  // namespace

CreateDynamic* Logic_playAni::Logic_playAnigd = nullptr;
CreateDynamic* Logic_playAni_1::Logic_playAni_1gd = nullptr;
CreateDynamic* Logic_playAni_2::Logic_playAni_2gd = nullptr;

void* Logic_playAni::createRuntime() {
    return createRuntimeObject<Logic_playAni>();
}

void Logic_playAni::dataRefresh() {
    OperateLogic_rect::dataRefresh();
    // Emptied before the tests below, so an early return leaves no bones of the previous record.
    boneList.clear();
    if (!bean_) return;
    eng::log("Logic_playAni: bone \"%s\", movement \"%s\"", bean_->boneName.c_str(),
             bean_->animationName.c_str());
    eng::log("%s", kSuccessLine);
    aniName = bean_->animationName;
    // Only a MixToolBean carries the bone list; another kind of record stops here with aniName
    // already set.
    const auto* mix = dynamic_cast<const MixToolBean*>(bean_);
    if (!mix) return;
    eng::log("%s", kSuccessLine);
    if (!FrameWorkHelper::splitWithForm(mix->changeBoneName, boneList)) {
        eng::log("传入数据与逻辑处理类所需数据不符...");
    }
}

void* Logic_playAni_1::createRuntime() {
    return createRuntimeObject<Logic_playAni_1>();
}

void Logic_playAni_1::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect) return;
    // An empty aniName skips only the playing; the event below is sent all the same.
    if (!aniName.empty() && armature_) armature_->getAnimation()->play(aniName, -1, -1);
    dispatchLogicEvent(kLogicDoneEvent, name);
}

void* Logic_playAni_2::createRuntime() {
    return createRuntimeObject<Logic_playAni_2>();
}

void Logic_playAni_2::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name != kNoRect) dispatchLogicEvent(kLogicDoneEvent, name);
}
