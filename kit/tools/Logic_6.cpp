/*
 * Tests the previous point of each move against the chosen bones' boxes, and on a hit makes that
 * bone's display transparent and reports its name.
 */
#include "kit/tools/Logic_6.h"

#include "engine/armature/Armature.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/RuntimeObject.h"

CreateDynamic* Logic_6::Logic_6gd = nullptr;

void* Logic_6::createRuntime() {
    return createRuntimeObject<Logic_6>();
}

void Logic_6::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    // `name` is a std::string, so this compares the text and not the pointer.
    if (name == kNoRect || !armature_) return;
    const auto& bones = armature_->getBoneDic();
    const auto found = bones.find(name);
    if (found == bones.end()) return;
    if (eng::Node* display = found->second->getDisplayRenderNode()) display->setOpacity(0);
    dispatchLogicEvent(kLogicDoneEvent, name);
}
