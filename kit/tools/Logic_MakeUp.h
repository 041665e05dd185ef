#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"

namespace eng {
class Armature;
class Bone;
}  // namespace eng

// Make-up painting: the record's bone of the model carries a painting canvas, and strokes of the
// tool reveal the current target picture on it through the record's brush (brush type 2, blended
// over what is already painted). The canvas is the bone's painting node when it already has one
// (tools painting the same bone share it), else a new one of the target picture's size that takes
// the place of the bone's display 0 and is shown. The current target is the record's target
// picture; heirs choose others (updateIndex).
//
// A touch in use sends "logic_begin" at its start and "logic_done" at its end, each with the
// bone's name. The painting node is the logic's result; clearing it fades the painting out while
// darkening it, then empties the canvas.
class Logic_MakeUp : public OperateLogic {
public:
    static constexpr float kClearSeconds = 0.3f;

    static void* createRuntime();
    static CreateDynamic* Logic_MakeUpgd;

    void dataRefresh() override;
    void touchDown(const eng::Vec2& point) override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    void touchEnd(const eng::Vec2& point) override;
    void clearResults() override;

    // The chosen item (colour or picture) of the tool, from 1. The base only keeps it.
    virtual void updateIndex(long index);

    long getIndex() const { return index_; }
    const std::string& getCurrentTarget() const { return currentTarget_; }
    ScribbleArmatureNode* getPaintingNode() const { return painting_.get(); }
    eng::Armature* getArmature() const { return armature_; }

protected:
    // The target picture the record starts with.
    virtual std::string initialTarget() const;
    // Finds or makes the bone's painting node; logs why there is none.
    void preparePainting();
    // Target, brush and its settings as this logic paints.
    void applyBrush();

    eng::Armature* armature_ = nullptr;
    eng::RefPtr<ScribbleArmatureNode> painting_;
    std::string currentTarget_;
    long index_ = 1;

private:
    eng::Bone* findBone() const;
    ScribbleArmatureNode* makePainting(eng::Bone* bone) const;
};
