/*
 * Builds a bone's display nodes from its data, poses the bone and draws the display selected. A
 * pose arrives through setTween and takes effect when updateArmatureTransform composes it with the
 * parent's transform, which visit then hands to the current display. Displays are children that do
 * not follow the bone onto the stage: each entry counts the actions given through runDisplayAction
 * and records whether the display runs just for them. The enter, exit, end and stop paths all
 * consult that record, so a display the game entered itself is left running when its actions end.
 */
#include "engine/armature/Bone.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"

namespace eng {

Bone* Bone::create(Armature* armature, std::shared_ptr<const BoneData> data) {
    auto* bone = new Bone(armature, std::move(data));
    bone->init();
    bone->buildDisplaysFromData();
    bone->autorelease();
    return bone;
}

Bone::Bone(Armature* armature, std::shared_ptr<const BoneData> data)
    : armature_(armature), data_(std::move(data)) {
    setName(data_->name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Links both directions with plain pointers that own nothing. A null parent leaves the bone a
// root, whose pose is relative to the armature.
void Bone::setParentBone(Bone* parent) {
    parentBone_ = parent;
    if (parent) parent->childBones_.push_back(this);
}

void Bone::buildDisplaysFromData() {
    for (const DisplayData& data : data_->displays) {
        displays_.push_back({data, nullptr});
        attachDisplay(displays_.back(), createSkin(data));
    }
    // Set directly and not through changeDisplayWithIndex, which would ask the armature to refresh
    // its content size while the bone is still being built.
    displayIndex_ = isValidDisplayIndex(data_->displayIndex) ? data_->displayIndex : -1;
}

// Gives a skin even when the picture fails to load, so the list keeps one entry per display in the
// data and the file's indices still match.
Skin* Bone::createSkin(const DisplayData& data) const {
    Skin* skin = data.picture.empty() ? Skin::create() : Skin::create(data.picture);
    if (!skin) {
        logMissingPicture(data);
        skin = Skin::create();
    }
    // Skin::create(picture) has set the name to the picture path; the name from the data replaces
    // it here.
    skin->setDisplayName(data.name);
    skin->setSkinData(data);
    skin->setOpacity(data.opacity);
    return skin;
}

void Bone::logMissingPicture(const DisplayData& data) const {
    const ArmatureData& armature = *armature_->getArmatureData();
    logAssetNotLoaded("Armature '" + armature.name + "' (" + armature.sourcePath + ")", data.picture,
                      "picture of bone '" + data_->name + "', display '" + data.name +
                          "' cannot be loaded; the display is empty");
}

void Bone::attachDisplay(DisplayEntry& entry, Node* display) {
    entry.node = display;
    // Entries are reused when a display is replaced, so the count and flag of the previous node
    // must not carry over to the new one.
    entry.displayActions = 0;
    entry.runsForActions = false;
    if (auto* skin = dynamic_cast<Skin*>(display)) {
        skin->setBone(this);
        if (armature_->getBlendFunc()) skin->setBlendFunc(*armature_->getBlendFunc());
    }
    // Not addChild: a display must not enter the stage with the bone (see the class comment).
    insertChild(display, 0);
    // The bone may already be faded or tinted by now, so its present opacity and colour are passed
    // down at once.
    display->updateDisplayedOpacity(getDisplayedOpacity());
    display->updateDisplayedColor(getDisplayedColor());
}

void Bone::detachDisplay(Node* display) {
    if (auto* skin = dynamic_cast<Skin*>(display)) skin->setBone(nullptr);
    // A display may be running independently of the bone, so it is told to leave before it is
    // taken out. The entry's RefPtr still holds the node during both steps; attachDisplay then
    // overwrites it.
    if (display->isRunning()) display->onExit();
    removeChild(display, true);
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        logAboutDisplay("cannot take a null display at", index);
        return;
    }
    if (display->getParent()) {
        logAboutDisplay("cannot take a display that already has a parent at", index);
        return;
    }
    if (!isValidDisplayIndex(index)) {
        displays_.push_back({DisplayData{}, nullptr});
        // The display goes to the end whatever index was asked for: with three displays, index 9
        // becomes 3.
        index = getDisplayCount() - 1;
    } else {
        DisplayEntry& entry = displays_[static_cast<size_t>(index)];
        detachDisplay(entry.node);
        if (auto* skin = dynamic_cast<Skin*>(display)) {
            skin->setSkinData(entry.data);
            if (!skin->getDisplayName().empty()) entry.data.name = skin->getDisplayName();
        }
    }
    attachDisplay(displays_[static_cast<size_t>(index)], display);
    armature_->refreshContentSize();
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    displayForced_ = force;
    if (index != -1 && !isValidDisplayIndex(index)) {
        logAboutDisplay("has no display", index);
        return;
    }
    displayIndex_ = index;
    armature_->refreshContentSize();
}

void Bone::applyKeyFrameDisplay(int index) {
    // Key frames often repeat the index already shown; returning early spares the armature a
    // content size refresh.
    if (displayForced_ || index == displayIndex_) return;
    changeDisplayWithIndex(index, false);
}

Node* Bone::getDisplayRenderNode() const {
    return getDisplay(displayIndex_);
}

Node* Bone::getDisplay(int index) const {
    return isValidDisplayIndex(index) ? displays_[static_cast<size_t>(index)].node.get() : nullptr;
}

const std::string& Bone::getDisplayName(int index) const {
    static const std::string none;
    return isValidDisplayIndex(index) ? displays_[static_cast<size_t>(index)].data.name : none;
}

void Bone::setDisplayName(int index, const std::string& name) {
    if (!isValidDisplayIndex(index)) {
        logAboutDisplay("cannot name display", index);
        return;
    }
    displays_[static_cast<size_t>(index)].data.name = name;
}

Rect Bone::getDisplayWorldBox() const {
    const Node* display = getDisplayRenderNode();
    if (!display) return Rect::ZERO;
    const Size& size = display->getContentSize();
    return display->getNodeToWorldTransform().apply(Rect{0, 0, size.width, size.height});
}

void Bone::setTween(const BoneTween& tween) {
    tween_ = tween;
    const auto opacity = static_cast<uint8_t>(std::lround(std::clamp(tween.opacity, 0.0f, 255.0f)));
    // Skipped when the rounded value is unchanged, so a tween moving from 254.6 to 254.9 sets
    // nothing, as both round to 255.
    if (opacity != getOpacity()) setOpacity(opacity);
}

// The tween is an offset from the rest pose: positions and rotations add, scales multiply. A rest
// x of 10 with a tween x of 5 gives 15, and a rest scale of 2 with a tween scale of 0.5 gives 1.
// Scaling applies first, then rotation, then translation. The parent's transform is used as it
// stands, so a parent updated late leaves its children one pose behind.
void Bone::updateArmatureTransform() {
    const BoneData& rest = *data_;
    const AffineTransform local =
        AffineTransform::translation(rest.x + tween_.x, rest.y + tween_.y) *
        AffineTransform::rotationDegrees(rest.rotation + tween_.rotation) *
        AffineTransform::scaling(rest.scaleX * tween_.scaleX, rest.scaleY * tween_.scaleY);
    armatureTransform_ = parentBone_ ? parentBone_->armatureTransform_ * local : local;
}

void Bone::runDisplayAction(FiniteTimeAction* action) {
    if (!action) return;
    if (!isValidDisplayIndex(displayIndex_)) return;
    DisplayEntry& entry = displays_[static_cast<size_t>(displayIndex_)];
    Node* display = entry.node.get();
    // Marked even while the bone is off the stage; onEnter then starts the display. The flag stays
    // false for a display that was already running, so the end of its actions does not stop it.
    if (!entry.runsForActions && !display->isRunning()) entry.runsForActions = true;
    // Counts overlapping actions: with two going, the first to end leaves 1 and the display runs
    // on, and the second leaves 0 and stops it.
    ++entry.displayActions;
    if (entry.runsForActions && isRunning() && !display->isRunning()) display->onEnter();
    // The step finds the bone through the display's parent: a display that has left its bone,
    // or outlived it, reaches nobody.
    display->runAction(Sequence::create(action, CallFunc::create([display] {
                                            if (auto* bone = dynamic_cast<Bone*>(display->getParent()))
                                                bone->endDisplayAction(display);
                                        })));
}

void Bone::stopDisplayActions() {
    if (!isValidDisplayIndex(displayIndex_)) return;
    DisplayEntry& entry = displays_[static_cast<size_t>(displayIndex_)];
    entry.node->stopAllActions();
    // Stopping the actions also discards the closing step of each sequence, so endDisplayAction
    // will not be called for them and the count is reset by hand.
    entry.displayActions = 0;
    stopRunningForActions(entry);
}

Bone::DisplayEntry* Bone::entryOf(const Node* display) {
    for (DisplayEntry& entry : displays_) {
        if (entry.node.get() == display) return &entry;
    }
    return nullptr;
}

void Bone::endDisplayAction(Node* display) {
    DisplayEntry* entry = entryOf(display);
    // A zero count means the actions were already written off, and a missing entry means the node
    // is not in the display list; neither may lower the count.
    if (!entry || entry->displayActions == 0) return;
    if (--entry->displayActions == 0) stopRunningForActions(*entry);
}

void Bone::stopRunningForActions(DisplayEntry& entry) {
    if (!entry.runsForActions) return;
    entry.runsForActions = false;
    if (entry.node->isRunning()) entry.node->onExit();
}

// Does not call Node::onEnter, so the displays are not all entered with the bone; just those with
// actions waiting are.
void Bone::onEnter() {
    setRunningFlag(true);
    resume();
    for (DisplayEntry& entry : displays_) {
        if (entry.runsForActions && !entry.node->isRunning()) entry.node->onEnter();
    }
}

// Counts and flags are kept, so a later onEnter picks the waiting actions up again.
void Bone::onExit() {
    for (DisplayEntry& entry : displays_) {
        if (entry.runsForActions && entry.node->isRunning()) entry.node->onExit();
    }
    pause();
    setRunningFlag(false);
}

void Bone::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (Node* display = getDisplayRenderNode()) display->visit(renderer, parentToWorld * armatureTransform_);
}

void Bone::logAboutDisplay(const char* what, int index) const {
    const ArmatureData& data = *armature_->getArmatureData();
    log("Armature '%s' (%s): bone '%s' %s %d", data.name.c_str(), data.sourcePath.c_str(),
        data_->name.c_str(), what, index);
}

}  // namespace eng
