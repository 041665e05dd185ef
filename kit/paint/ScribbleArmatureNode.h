#pragma once

#include "engine/armature/Bone.h"
#include "engine/base/Geometry.h"
#include "kit/paint/ScribbleTouchNode.h"

// A painting node that stands as a bone's display. World points reach the canvas through the
// armature's node-to-world transform, the bone's pose and the node's own placement on the bone.
// The armature's transform is the one given with setArmatureTransform until the node is drawn;
// from then on the node takes it afresh from the bone's armature each time it is drawn, so the
// paint lands where the player sees the picture even after the armature has moved.
class ScribbleArmatureNode : public ScribbleTouchNode {
public:
    static ScribbleArmatureNode* create(const eng::Size& size);
    // A canvas of `size` that takes the place of the bone's display 0 where that picture stood
    // (its position, turn and scale), shown at once (forced) and given the bone; its own touch
    // input is off and the canvas is sampled smoothly. Null (logged) without a bone or for an
    // empty size. The caller gives it the armature's transform before painting.
    static ScribbleArmatureNode* createOnBone(eng::Bone* bone, const eng::Size& size);

    // The bone whose pose carries the canvas; without one the node maps points like any node.
    void setBone(eng::Bone* bone) { bone_ = bone; }
    eng::Bone* getBone() const { return bone_; }
    void setArmatureTransform(const eng::AffineTransform& armatureToWorld) {
        armatureToWorld_ = armatureToWorld;
    }
    const eng::AffineTransform& getArmatureTransform() const { return armatureToWorld_; }

    eng::Vec2 worldToCanvas(const eng::Vec2& worldPoint) const override;
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;

protected:
    ScribbleArmatureNode() = default;
    friend struct eng::Creation;

private:
    eng::Bone* bone_ = nullptr;
    eng::AffineTransform armatureToWorld_;
};
