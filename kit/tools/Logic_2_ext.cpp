/*
 * Keeps a list of nodes handed in from outside and rebuilds it on each move from those the stroke
 * did not wash away. A move runs the base step first, then one pass over the list: painting
 * canvases are wiped in place and stay, while any other node is tested by its world box against
 * the stroke segment. The list holds counted references, so a node that has left its parent lives
 * on here until the next pass or clearResults drops it.
 */
#include "kit/tools/Logic_2_ext.h"

#include <algorithm>

#include "kit/paint/ScribbleNode.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/LogicResults.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

CreateDynamic* Logic_2_ext::Logic_2_extgd = nullptr;

void* Logic_2_ext::createRuntime() {
    return createRuntimeObject<Logic_2_ext>();
}

void Logic_2_ext::addNode(const Results& nodes) {
    for (const auto& node : nodes) {
        if (!node) continue;
        if (std::find(washable_.begin(), washable_.end(), node) == washable_.end()) washable_.push_back(node);
    }
}

void Logic_2_ext::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    washAlong(previous, current);
}

void Logic_2_ext::touchEnd(const eng::Vec2& point) {
    OperateLogic::touchEnd(point);
    dispatchLogicEvent(kLogicDoneEvent, bean_ ? bean_->boneName : "");
}

void Logic_2_ext::washAlong(const eng::Vec2& from, const eng::Vec2& to) {
    Results kept;
    for (const auto& node : washable_) {
        if (!node->getParent()) continue;
        if (auto* painting = dynamic_cast<ScribbleNode*>(node.get())) {
            wipePainting(painting, from, to);
            kept.push_back(node);
        } else if (segmentCrosses(from, to, worldBox(node))) {
            // The node is not put into `kept`, so a later move cannot start a second fade on it.
            LogicResults::fadeAway(node);
        } else {
            kept.push_back(node);
        }
    }
    // Survivors are gathered in a second list because erasing from `washable_` inside the loop
    // would invalidate its iterators.
    washable_.swap(kept);
}

// The painting's own settings come back afterwards: its tool paints on with them.
void Logic_2_ext::wipePainting(ScribbleNode* painting, const eng::Vec2& from, const eng::Vec2& to) const {
    if (!bean_ || bean_->brushPath.empty()) return;
    // This must be a copy, not a reference, since the calls below change the painting's settings
    // in place.
    const Scribble own = *painting->getScribble();
    // An erasing stamp that covers nothing keeps nothing of the canvas under the brush.
    painting->useBrush(bean_->brushPath, Scribble::BRUSH_ERASE, 1.0f);
    painting->setBrushSolid(true, 0.0f);
    painting->setBrushAlphaTestValue(0.0f);
    painting->paint(from, to);
    *painting->getScribble() = own;
}

eng::Rect Logic_2_ext::worldBox(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(eng::Rect(0, 0, size.width, size.height));
}

// Clips the segment to the box's slabs, one axis after the other.
bool Logic_2_ext::segmentCrosses(const eng::Vec2& from, const eng::Vec2& to, const eng::Rect& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    const auto clip = [&](float start, float delta, float low, float high) {
        // No movement on this axis would mean dividing by zero. A stroke that stands still thus
        // becomes a point-in-box test, edges included.
        if (delta == 0.0f) return start >= low && start <= high;
        float t0 = (low - start) / delta;
        float t1 = (high - start) / delta;
        // Moving towards lower coordinates meets the high edge first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return enter <= leave;
    };
    return clip(from.x, to.x - from.x, box.getMinX(), box.getMaxX()) &&
           clip(from.y, to.y - from.y, box.getMinY(), box.getMaxY());
}
