/*
 * Puts a paintable canvas in the place of a bone's picture and maps world points to it through the
 * bone's pose. visit stores the armature's transform on each draw and worldToCanvas uses the
 * stored one, so points painted before the first draw depend on setArmatureTransform.
 */
#include "kit/paint/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

ScribbleArmatureNode* ScribbleArmatureNode::create(const eng::Size& size) {
    return eng::createWith<ScribbleArmatureNode>(
        [&](ScribbleArmatureNode& node) { return node.initWithSize(size); });
}

ScribbleArmatureNode* ScribbleArmatureNode::createOnBone(eng::Bone* bone, const eng::Size& size) {
    if (!bone) {
        eng::log("ScribbleArmatureNode::createOnBone: no bone to paint on");
        return nullptr;
    }
    ScribbleArmatureNode* painting = create(size);
    if (!painting) return nullptr;
    // Read before addDisplay below puts the painting at index 0. A bone with no display there
    // leaves the painting at its default placement.
    if (const eng::Node* picture = bone->getDisplay(0)) {
        painting->setPosition(picture->getPosition());
        painting->setRotation(picture->getRotation());
        painting->setScale(picture->getScaleX(), picture->getScaleY());
    }
    painting->disable();
    painting->getCanvas()->getSprite()->getTexture()->setAntiAliasTexParameters();
    bone->addDisplay(painting, 0);
    bone->changeDisplayWithIndex(0, true);
    painting->setBone(bone);
    return painting;
}

eng::Vec2 ScribbleArmatureNode::worldToCanvas(const eng::Vec2& worldPoint) const {
    if (!bone_) return ScribbleNode::worldToCanvas(worldPoint);
    // Applied from right to left: canvas to bone, bone to armature, armature to world. The inverse
    // then takes the world point back to the canvas.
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
