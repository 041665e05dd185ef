#pragma once

#include "engine/base/Geometry.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"

namespace eng {
class Armature;
class Bone;
}  // namespace eng

// Painting onto the record's bone: the stroke lays the record's target picture down on a canvas
// that takes the place of the bone's picture (the bone's own canvas when it has one, else a new one
// of the target's size, made at the first touch-down). Every stroke paints with a solid brush, and
// the canvas is kept as the logic's result, so a page change clears it. A touch-down sends
// "logic_begin", every painted move "logic_done", both with the record's bone name.
class Logic_1_1 : public OperateLogic {
public:
    static constexpr float kClearSeconds = 0.3f;

    static void* createRuntime();
    static CreateDynamic* Logic_1_1gd;

    void dataRefresh() override;
    void touchDown(const eng::Vec2& point) override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    // The canvas fades out while darkening, then is empty and ready to paint in its own colours.
    void clearResults() override;

    ScribbleArmatureNode* getPaintingNode() const { return painting_.get(); }

private:
    ScribbleArmatureNode* findOrMakePainting() const;

    eng::Armature* armature_ = nullptr;
    eng::RefPtr<ScribbleArmatureNode> painting_;
};

// Uncovering: the record's bone is covered with its target picture on a canvas; while the tool is
// in use the last segment of the stroke is rubbed away again every 0.05 s, so the cover thins out
// gradually where the finger rests and goes. A touch-down sends "logic_begin", the end of the
// touch "logic_done", both with the record's bone name.
class Logic_2_1 : public OperateLogic {
public:
    static constexpr float kPaintInterval = 0.05f;

    static void* createRuntime();
    static CreateDynamic* Logic_2_1gd;

    ~Logic_2_1() override;
    void dataRefresh() override;
    void touchDown(const eng::Vec2& point) override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    void touchEnd(const eng::Vec2& point) override;

    // Scheduler callback: rubs from the last point to the current one.
    void schdulePaint(float dt);
    ScribbleArmatureNode* getPaintingNode() const { return painting_.get(); }

private:
    eng::Bone* findBone() const;
    // The target picture over the whole canvas.
    void coverWithTarget();

    eng::Vec2 lastPoint_;
    eng::Vec2 currentPoint_;
    eng::Armature* armature_ = nullptr;
    eng::RefPtr<ScribbleArmatureNode> painting_;
};
