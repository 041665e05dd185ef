#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace eng {
class Armature;
class EventDispatcher;
class Node;
}  // namespace eng

// Told the node and the stage of a touch on it; may be empty.
using NodeTouchCallback = std::function<void(eng::Node*, eng::ui::Widget::TouchEventType)>;

// A swallowing listener at the node's scene-graph priority: a touch that begins inside the node's
// box while the node and its ancestors are visible is claimed, and its stages go to the callback.
// A movable node follows the drag, as long as its position stays inside `limit` when there is one
// (edges included). No node or no dispatcher is logged and registers nothing.
void listenToNodeTouches(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                         const eng::Rect* limit, const NodeTouchCallback& callback);

// The node that shows the bone's display, made ready to be a fixed touch target: placed at its
// world position, sized to `share` of its bone-scaled size and running. Null, logged, when the bone
// shows no display.
eng::Node* boneTouchTarget(eng::Armature* armature, const std::string& boneName, float share);
