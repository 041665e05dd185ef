/*
 * Chooses bones by name at each refresh and tests points against their boxes. Only the names are
 * stored; bone and box are looked up anew for every query, so no stored box can go stale when the
 * armature moves.
 */
#include "kit/tools/OperateLogic_rect.h"

#include "engine/armature/Armature.h"
#include "kit/tools/ToolBean.h"

void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    rectBones_.clear();
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    if (!armature_) return;
    for (const auto& [name, bone] : armature_->getBoneDic()) {
        // The match is by substring: "hand" chooses both "hand_1" and "left_hand". An empty bone
        // name is found in every string and so chooses each bone that shows a display.
        if (name.find(bean_->boneName) != std::string::npos && bone->getDisplayRenderNode()) {
            rectBones_.insert(name);
        }
    }
}

bool OperateLogic_rect::liveRectOf(const std::string& name, eng::Rect& rect) const {
    if (!armature_) return false;
    const auto& bones = armature_->getBoneDic();
    const auto found = bones.find(name);
    if (found == bones.end() || !found->second->getDisplayRenderNode()) return false;
    rect = found->second->getDisplayWorldBox();
    return true;
}

std::string OperateLogic_rect::isInRect(const eng::Vec2& point) const {
    eng::Rect rect;
    for (const std::string& name : rectBones_) {
        // The set is sorted, so where boxes overlap the name that sorts first wins, whatever is
        // drawn on top.
        if (liveRectOf(name, rect) && rect.containsPoint(point)) return name;
    }
    return kNoRect;
}

std::map<std::string, eng::Rect> OperateLogic_rect::getBoneRects() const {
    std::map<std::string, eng::Rect> rects;
    eng::Rect rect;
    for (const std::string& name : rectBones_) {
        if (liveRectOf(name, rect)) rects[name] = rect;
    }
    return rects;
}
