#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic.h"

namespace eng {
class Armature;
}

inline constexpr const char* kNoRect = "no_rect";

// A logic that reacts to bones of the model: on each refresh it records the world rectangle
// (display origin and size) of every bone whose name contains the record's bone name and that
// shows a display, keyed by bone name.
class OperateLogic_rect : public OperateLogic {
public:
    void dataRefresh() override;
    // The first recorded bone, in name order, whose rectangle holds `point`, or "no_rect".
    std::string isInRect(const eng::Vec2& point) const;

    eng::Armature* getArmature() const { return armature_; }
    const std::map<std::string, eng::Rect>& getBoneRects() const { return boneRects_; }

protected:
    // The record's model when it is an armature, else null.
    eng::Armature* armature_ = nullptr;
    std::map<std::string, eng::Rect> boneRects_;
};
