#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Node.h"

namespace eng {

class FiniteTimeAction;
class Armature;
class Skin;

// One bone of an armature. Every bone is a direct child of its armature node, ordered by its local
// z, and its node-to-parent transform is its pose composed through its parent bones, so the usual
// node transforms (getNodeToWorldTransform, convertToWorldSpace) give armature and world positions.
// The bone tree itself is getParentBone / getChildBones.
//
// The displays of the list are the bone's node children; only the current one is drawn. They do
// not enter the stage with the armature: their actions and timers wait until the game marks a
// display as entered (display->onEnter()) and stop again when it marks it as left (onExit()), or
// they run for the length of an action given to runDisplayAction.
class Bone : public Node {
public:
    const BoneData* getBoneData() const { return data_.get(); }
    Armature* getArmature() const { return armature_; }
    Bone* getParentBone() const { return parentBone_; }
    const std::vector<Bone*>& getChildBones() const { return childBones_; }

    // Puts `display` (any node, or a Skin) at `index` of the list, replacing and cleaning up the
    // display there; an index outside the list appends. A skin that replaces a display takes its
    // placement (not its opacity: the new skin keeps its own), and a skin with a display name
    // gives the entry that name. The index shown stays.
    void addDisplay(Node* display, int index);
    // Shows display `index`, or none for -1. A forced change also keeps movements from
    // changing the display until the next unforced change.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return displayIndex_; }
    bool isDisplayForced() const { return displayForced_; }
    // The display shown now, or null.
    Node* getDisplayRenderNode() const;
    int getDisplayCount() const { return static_cast<int>(displays_.size()); }
    Node* getDisplay(int index) const;
    // The display's name in the armature data; "" outside the list.
    const std::string& getDisplayName(int index) const;
    void setDisplayName(int index, const std::string& name);
    // The world box of the current display's content; empty without one.
    Rect getDisplayWorldBox() const;

    // Runs `action` on the current display (nothing without one). A display that is not running
    // runs from now until its last such action ends or is stopped by stopDisplayActions, while the
    // bone is on the stage (it waits while the bone is off it); one that runs already is left so.
    void runDisplayAction(FiniteTimeAction* action);
    // Stops the current display's actions; a display that ran only for them stops running.
    void stopDisplayActions();

    // The pose a movement gives the bone. The armature composes the transforms afterwards.
    const BoneTween& getTween() const { return tween_; }
    void setTween(const BoneTween& tween);
    // Recomputes the armature-space transform from the parent bone's; parents go first.
    void updateArmatureTransform();
    // Applies a key frame's display index unless a forced change holds the display.
    void applyKeyFrameDisplay(int index);

    AffineTransform getNodeToParentTransform() const override { return armatureTransform_; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void onExitTransitionDidStart() override {}
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    struct DisplayEntry {
        DisplayData data;
        RefPtr<Node> node;
        // Display actions still going; the display runs for them when `runsForActions`.
        int displayActions = 0;
        bool runsForActions = false;
    };

    // Bones are made by their armature and belong to it.
    static Bone* create(Armature* armature, std::shared_ptr<const BoneData> data);
    Bone(Armature* armature, std::shared_ptr<const BoneData> data);
    void setParentBone(Bone* parent);
    void buildDisplaysFromData();
    Skin* createSkin(const DisplayData& data) const;
    void logMissingPicture(const DisplayData& data) const;
    void attachDisplay(DisplayEntry& entry, Node* display);
    void detachDisplay(Node* display);
    bool isValidDisplayIndex(int index) const { return index >= 0 && index < getDisplayCount(); }
    void logAboutDisplay(const char* what, int index) const;
    DisplayEntry* entryOf(const Node* display);
    void endDisplayAction(Node* display);
    void stopRunningForActions(DisplayEntry& entry);

    friend class Armature;

    Armature* armature_;
    std::shared_ptr<const BoneData> data_;
    Bone* parentBone_ = nullptr;
    std::vector<Bone*> childBones_;
    std::vector<DisplayEntry> displays_;
    int displayIndex_ = -1;
    bool displayForced_ = false;
    BoneTween tween_;
    AffineTransform armatureTransform_;
};

}  // namespace eng
