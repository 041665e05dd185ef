#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic.h"

namespace eng {
class Armature;
}

inline constexpr const char* kNoRect = "no_rect";

// A logic that reacts to bones of the model. Each refresh chooses, by name, every bone whose
// name contains the record's bone name and that shows a display; a point is then tested against
// each chosen bone's picture where it is drawn at that moment (the world box of its current
// display, so the armature's scale and movement since the refresh count).
class OperateLogic_rect : public OperateLogic {
public:
    void dataRefresh() override;
    // The first chosen bone, in name order, whose drawn box holds `point` (edges included), or
    // "no_rect". A chosen bone that shows no display now holds no point.
    std::string isInRect(const eng::Vec2& point) const;

    eng::Armature* getArmature() const { return armature_; }
    // The chosen bones' drawn boxes as they are now, by name.
    std::map<std::string, eng::Rect> getBoneRects() const;

protected:
    // The current world box of the named bone's display, or false without bone or display.
    bool liveRectOf(const std::string& name, eng::Rect& rect) const;

    // The record's model when it is an armature, else null.
    eng::Armature* armature_ = nullptr;
    // The chosen bones; heirs may choose others or drop names.
    std::set<std::string> rectBones_;
};
