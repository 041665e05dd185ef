#include "kit/tools/OperateLogic_rect.h"

#include "engine/armature/Armature.h"
#include "kit/tools/ToolBean.h"

void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    boneRects_.clear();
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    if (!armature_) return;
    for (const auto& [name, bone] : armature_->getBoneDic()) {
        if (name.find(bean_->boneName) == std::string::npos) continue;
        const eng::Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        boneRects_[name] =
            eng::Rect(display->convertToWorldSpace(eng::Vec2::ZERO), display->getContentSize());
    }
}

std::string OperateLogic_rect::isInRect(const eng::Vec2& point) const {
    for (const auto& [name, rect] : boneRects_) {
        if (rect.containsPoint(point)) return name;
    }
    return kNoRect;
}
