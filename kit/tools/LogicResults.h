#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Armature;
class Node;
}  // namespace eng

// What the kit logics share about the nodes they leave in the scene (their results).
class LogicResults {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Fades the node out over kFadeSeconds, then it removes itself from its parent.
    static void fadeAway(eng::Node* node);

    // Puts `node` at the world point under the tool manager's parent (the scene's content layer),
    // at the model's local z order (0 without a model), so it is drawn over the model. False
    // (logged) while the manager has no parent; the node is then not added.
    static bool addAtWorldPoint(eng::Node* node, const eng::Vec2& world, const eng::Armature* model);
};
