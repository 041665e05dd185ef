/*
 * Turns registered armature data into bone nodes and keeps their transforms and the armature's
 * content size in step with the animation. Creation looks up the data, makes the bones in data
 * order, sets up the animation and composes a first pose. On stage, update lets the animation pose
 * the bones, then measures their displays. bones_ holds the references; boneDic_ holds plain
 * pointers to the same bones for lookup by name.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"

namespace eng {

Armature* Armature::create(const std::string& name) {
    return eng::createWith<Armature>([&](Armature& armature) { return armature.initWithName(name); });
}

bool Armature::initWithName(const std::string& name) {
    data_ = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data_) {
        log("Armature::create: no registered armature file gives an armature named '%s'", name.c_str());
        return false;
    }
    init();
    setName(name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (const auto& boneData : data_->bones) {
        Bone* bone = Bone::create(this, boneData);
        // The reader puts parents first and clears unknown parent names.
        if (const auto parent = boneDic_.find(boneData->parentName); parent != boneDic_.end())
            bone->setParentBone(parent->second);
        bones_.push_back(bone);
        // Of two bones with one name, the later takes this entry, while bones_ keeps both.
        boneDic_[boneData->name] = bone;
        // Each bone is a direct child of the armature, whatever its parent bone, so z orders bones
        // across the whole skeleton.
        addChild(bone, boneData->z);
    }
    animation_ = std::make_unique<ArmatureAnimation>(this);
    updateBoneTransforms();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    const auto it = boneDic_.find(name);
    if (it != boneDic_.end()) return it->second;
    log("Armature '%s' (%s): no bone named '%s'", data_->name.c_str(), data_->sourcePath.c_str(),
        name.c_str());
    return nullptr;
}

std::map<std::string, Rect> Armature::getBoneRectsContaining(const std::string& text) const {
    std::map<std::string, Rect> rects;
    for (const auto& [name, bone] : boneDic_) {
        // An empty text matches every name; bones without a current display are left out.
        if (name.find(text) != std::string::npos && bone->getDisplayRenderNode())
            rects[name] = bone->getDisplayWorldBox();
    }
    return rects;
}

void Armature::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    for (const auto& bone : bones_) {
        for (int i = 0; i < bone->getDisplayCount(); ++i) {
            if (auto* skin = dynamic_cast<Skin*>(bone->getDisplay(i))) skin->setBlendFunc(blend);
        }
    }
}

void Armature::updateBoneTransforms() {
    for (const auto& bone : bones_) bone->updateArmatureTransform();
    refreshContentSize();
}

Rect Armature::displayBoxInArmatureSpace() const {
    Rect box;
    bool any = false;
    for (const auto& bone : bones_) {
        const Node* display = bone->getDisplayRenderNode();
        if (!bone->isVisible() || !display || !display->isVisible()) continue;
        const Size& size = display->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        // The right-hand transform applies first: display to bone, then bone to armature.
        const AffineTransform toArmature =
            bone->getNodeToParentTransform() * display->getNodeToParentTransform();
        const Rect rect = toArmature.apply(Rect{0, 0, size.width, size.height});
        // The first box replaces the default Rect instead of joining it, so only display boxes
        // shape the result.
        box = any ? box.unionWithRect(rect) : rect;
        any = true;
    }
    return box;
}

void Armature::refreshContentSize() {
    const Size size = displayBoxInArmatureSpace().size;
    if (size != getContentSize()) setContentSize(size);
}

Rect Armature::getBoundingBox() const {
    return getNodeToParentTransform().apply(displayBoxInArmatureSpace());
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // A movement callback may drop the last reference to this armature.
    RefPtr<Armature> keepAlive(this);
    animation_->update(dt);
    // Still needed after the animation's own update: a paused or stopped one composes nothing, and
    // a callback may have changed a display.
    refreshContentSize();
}

}  // namespace eng
