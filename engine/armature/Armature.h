#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

// A skeletal armature built from the data registered with ArmatureDataManager. It keeps that data
// alive, so it outlives the removal of its file. Its bones are its children (see Bone); opacity and
// colour cascade through the bones to every display. The armature's origin is where its bones
// are laid out; its content size is the size of the box around its bones' displays, refreshed
// every frame and when a display changes.
class Armature : public Node {
public:
    // Null, with a log line, when no registered file gives an armature of that name.
    static Armature* create(const std::string& name);

    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }

    // Null, with a log line, for a name the armature does not have.
    Bone* getBone(const std::string& name) const;
    const std::map<std::string, Bone*>& getBoneDic() const { return boneDic_; }
    // Every bone, parents before children.
    const std::vector<RefPtr<Bone>>& getBones() const { return bones_; }

    // World boxes of the current displays of the bones whose names contain `text`, by bone name.
    std::map<std::string, Rect> getBoneRectsContaining(const std::string& text) const;
    // The box around the displays in the parent's space.
    Rect getBoundingBox() const override;

    // Every skin of every bone, and the skins added later, draw with this blend function.
    void setBlendFunc(const BlendFunc& blend);
    // Unset until setBlendFunc: skins keep their own.
    const std::optional<BlendFunc>& getBlendFunc() const { return blend_; }

    // Recomposes every bone's transform from the bones' tweens.
    void updateBoneTransforms();
    void refreshContentSize();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    Armature() = default;
    friend struct eng::Creation;
    bool initWithName(const std::string& name);

private:
    Rect displayBoxInArmatureSpace() const;

    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Bone>> bones_;
    std::map<std::string, Bone*> boneDic_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::optional<BlendFunc> blend_;
};

}  // namespace eng
