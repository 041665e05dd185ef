#include "kit/paint/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"

ScribbleArmatureNode* ScribbleArmatureNode::create(const eng::Size& size) {
    return eng::createWith<ScribbleArmatureNode>(
        [&](ScribbleArmatureNode& node) { return node.initWithSize(size); });
}

eng::Vec2 ScribbleArmatureNode::worldToCanvas(const eng::Vec2& worldPoint) const {
    if (!bone_) return ScribbleNode::worldToCanvas(worldPoint);
    const eng::AffineTransform canvasToWorld =
        armatureToWorld_ * bone_->getNodeToParentTransform() * getNodeToParentTransform();
    return canvasToWorld.inverse().apply(worldPoint);
}

// Taken from the scene graph rather than from `parentToWorld`: a capture may draw the armature
// under another transform.
void ScribbleArmatureNode::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    if (bone_ && bone_->getArmature()) armatureToWorld_ = bone_->getArmature()->getNodeToWorldTransform();
    ScribbleTouchNode::visit(renderer, parentToWorld);
}
