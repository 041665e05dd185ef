#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"

namespace eng {
class Armature;
}

// Bubbles along the stroke: each move leaves a bubble of the record's target picture at the
// previous point, in the scene's content layer over the model. A bubble may come only while the
// bubble permission is on; making one turns it off and it comes back 0.02 s later, so bubbles
// follow the finger at most one per 0.02 s. Bubbles are the logic's results: clearing them fades
// them out. The end of a touch in use sends "logic_done" with the record's bone name.
class Logic_3 : public OperateLogic {
public:
    static constexpr float kPermissionDelay = 0.02f;
    static constexpr float kBubbleGrowSeconds = 0.1f;

    static void* createRuntime();
    static CreateDynamic* Logic_3gd;

    ~Logic_3() override;
    // Turns the bubble permission on.
    bool init() override;
    void dataRefresh() override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    void touchEnd(const eng::Vec2& point) override;
    // Every bubble fades out over 0.3 s and removes itself; the results are emptied.
    void clearResults() override;

    // The bubble hook: one bubble at `point` while the permission is on.
    virtual void createBubbles(const eng::Vec2& point);
    // Scheduler callback: turns the bubble permission on.
    void canCreateBubbles(float dt);
    bool isBubblePermitted() const { return bubblePermission_; }

protected:
    // A bubble of the bubble picture at the world point, growing from 0.1 to a random scale
    // (0.5 to 1.4 in steps of 0.1) over 0.1 s; null when the picture cannot be shown.
    eng::Node* makeBubble(const eng::Vec2& point);
    // canCreateBubbles once, kPermissionDelay from now.
    void scheduleBubblePermission();

    eng::Armature* armature_ = nullptr;
    std::string bubbleImage_;
    bool bubblePermission_ = false;
};
