/*
 * Paints a target picture onto a canvas that sits on one bone. dataRefresh resolves the armature
 * and the target, then finds or makes the canvas; touchDown sets target and brush, and each move
 * paints its segment. All painting steps depend on `painting_`, which stays null when the
 * armature, bone or picture is lacking, and strokes then only run the base effects and send their
 * events.
 */
#include "kit/tools/Logic_MakeUp.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

CreateDynamic* Logic_MakeUp::Logic_MakeUpgd = nullptr;

void* Logic_MakeUp::createRuntime() {
    return createRuntimeObject<Logic_MakeUp>();
}

void Logic_MakeUp::dataRefresh() {
    OperateLogic::dataRefresh();
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    if (bean_ && bean_->model && !armature_) {
        eng::log("Logic_MakeUp: the tool's model is not an armature; nothing is painted");
    }
    // The target has to be set before preparePainting, because a new canvas takes its size from
    // that picture.
    currentTarget_ = initialTarget();
    preparePainting();
}

std::string Logic_MakeUp::initialTarget() const {
    return bean_ ? bean_->targetPath : "";
}

void Logic_MakeUp::updateIndex(long index) {
    index_ = index;
}

void Logic_MakeUp::touchDown(const eng::Vec2& point) {
    OperateLogic::touchDown(point);
    // A target that could not be loaded before may have been chosen anew since.
    if (!painting_) preparePainting();
    if (painting_) {
        applyBrush();
        // addResult skips nodes it already keeps, so repeated touches list the canvas once. After
        // clearResults the next touch lists it again.
        addResult(painting_);
    }
    dispatchLogicEvent(kLogicBeginEvent, bean_ ? bean_->boneName : "");
}

void Logic_MakeUp::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (painting_) painting_->paint(previous, current);
}

void Logic_MakeUp::touchEnd(const eng::Vec2& point) {
    OperateLogic::touchEnd(point);
    dispatchLogicEvent(kLogicDoneEvent, bean_ ? bean_->boneName : "");
}

void Logic_MakeUp::clearResults() {
    // Only the result list lets go of the canvas; `painting_` still holds it, so later strokes go
    // on using the same node.
    results_.clear();
    if (painting_) painting_->fadeAndClear(kClearSeconds);
}

// Needs both `painting_` and `bean_`. A canvas is set only when there is an armature, and
// dataRefresh takes an armature only from a record, so testing `painting_` is enough for the
// caller.
void Logic_MakeUp::applyBrush() {
    painting_->useTarget(currentTarget_);
    painting_->useBrush(bean_->brushPath, Scribble::BRUSH_BLEND, 1.0f);
    // The canvas may be shared with tools that paint with other settings.
    painting_->setBrushSolid(false, 1.0f);
    painting_->setBrushAlphaTestValue(0.0f);
    painting_->getScribble()->setTargetSolid(false, 1.0f);
}

eng::Bone* Logic_MakeUp::findBone() const {
    // An armature implies a record, which is why `bean_` is used below without a test of its own.
    if (!armature_) return nullptr;
    const auto& bones = armature_->getBoneDic();
    const auto found = bones.find(bean_->boneName);
    if (found == bones.end()) {
        eng::log("Logic_MakeUp: the model has no bone \"%s\"; nothing is painted", bean_->boneName.c_str());
        return nullptr;
    }
    return found->second;
}

void Logic_MakeUp::preparePainting() {
    // Cleared first, so that a failure below leaves no canvas from an earlier record or bone.
    painting_ = nullptr;
    eng::Bone* bone = findBone();
    if (!bone) return;
    auto* existing = dynamic_cast<ScribbleArmatureNode*>(bone->getDisplayRenderNode());
    // The bone may be showing another display at the moment. Looking at display 0 as well finds a
    // canvas placed there earlier, instead of making a second one.
    if (!existing) existing = dynamic_cast<ScribbleArmatureNode*>(bone->getDisplay(0));
    painting_ = existing ? existing : makePainting(bone);
    if (!painting_) return;
    painting_->setBone(bone);
    painting_->setArmatureTransform(armature_->getNodeToWorldTransform());
}

// Takes the place of display 0 where that display stood, so the painting covers the bone's picture.
ScribbleArmatureNode* Logic_MakeUp::makePainting(eng::Bone* bone) const {
    // The picture serves only for its size here; applyBrush hands the target to the canvas at
    // touchDown.
    eng::Texture* picture =
        currentTarget_.empty() ? nullptr : eng::TextureCache::getInstance().addImage(currentTarget_);
    if (!picture) {
        eng::log("Logic_MakeUp: the target picture \"%s\" cannot be loaded; bone \"%s\" gets no painting",
                 currentTarget_.c_str(), bone->getName().c_str());
        return nullptr;
    }
    return ScribbleArmatureNode::createOnBone(bone, picture->getContentSize());
}
