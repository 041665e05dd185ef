#pragma once

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"

namespace eng {
class Node;
}

class ScribbleNode;

// Washing: the scene hands the logic what other tools left (their results, addNode), and each
// move washes away what the stroke passes over. A left node (a bubble, a foam blob) whose box in
// the world the segment from the previous to the current point crosses fades out and removes
// itself; a painting node has its canvas wiped along the segment under the record's brush
// picture instead, and stays to be washed further. Nodes that left the scene in the meantime are
// let go. The end of a touch in use sends "logic_done" with the record's bone name.
class Logic_2_ext : public OperateLogic {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_2_extgd;

    // Keeps each node once; nodes already held are not added again.
    void addNode(const Results& nodes);
    const Results& getWashableNodes() const { return washable_; }

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    void touchEnd(const eng::Vec2& point) override;
    // Lets go of the handed nodes (they belong to the logics that made them).
    void clearResults() override { washable_.clear(); }

private:
    // Removes the washed nodes from the list.
    void washAlong(const eng::Vec2& from, const eng::Vec2& to);
    void wipePainting(ScribbleNode* painting, const eng::Vec2& from, const eng::Vec2& to) const;
    static bool segmentCrosses(const eng::Vec2& from, const eng::Vec2& to, const eng::Rect& box);
    static eng::Rect worldBox(const eng::Node* node);

    Results washable_;
};
