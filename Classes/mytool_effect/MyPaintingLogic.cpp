/*
 * Paints on a ScribbleArmatureNode shown by the record's bone. Logic_1_1 brushes the target
 * picture on, painting straight from each move and reporting done every time it paints. Logic_2_1
 * covers the canvas with the picture at refresh and then rubs it away: moves only store points, a
 * repeating timer paints them, and the end of the touch stops the timer and reports done. Both
 * keep the canvas in painting_ and take over one that the bone already shows.
 */
#include "Classes/mytool_effect/MyPaintingLogic.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

namespace {

constexpr const char* kMismatch = "传入数据与逻辑处理类所需数据不符...";
constexpr const char* kPaintTimer = "Logic_2_1::schdulePaint";
constexpr float kUncoverBrushValue = 0.1f;
constexpr float kUncoverAlphaTest = 0.99f;

// The armature must not be null; both callers test it first.
eng::Bone* boneNamed(const eng::Armature* armature, const std::string& name, const char* logic) {
    const auto& bones = armature->getBoneDic();
    const auto found = bones.find(name);
    if (found != bones.end()) return found->second;
    eng::log("%s: the model has no bone \"%s\"; nothing is painted", logic, name.c_str());
    return nullptr;
}

ScribbleArmatureNode* paintingShownBy(const eng::Bone* bone) {
    return dynamic_cast<ScribbleArmatureNode*>(bone->getDisplayRenderNode());
}

// The empty record every tool gets at registration has no model: there is nothing to say then.
eng::Armature* armatureOrLog(const ToolBean* bean) {
    auto* armature = bean ? dynamic_cast<eng::Armature*>(bean->model) : nullptr;
    if (!armature && bean && bean->model) eng::log("%s", kMismatch);
    return armature;
}

eng::Texture* loadPicture(const std::string& path) {
    return path.empty() ? nullptr : eng::TextureCache::getInstance().addImage(path);
}

}  // namespace

CreateDynamic* Logic_1_1::Logic_1_1gd = nullptr;
CreateDynamic* Logic_2_1::Logic_2_1gd = nullptr;

void* Logic_1_1::createRuntime() {
    return createRuntimeObject<Logic_1_1>();
}

void Logic_1_1::dataRefresh() {
    OperateLogic::dataRefresh();
    armature_ = armatureOrLog(bean_);
}

void Logic_1_1::touchDown(const eng::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!painting_) painting_ = findOrMakePainting();
    // A new canvas paints like a known one from its first stroke on, and is cleared like it.
    if (painting_) {
        painting_->useTarget(bean_->targetPath);
        painting_->useBrush(bean_->brushPath, Scribble::BRUSH_REVEAL, 1.0f);
        painting_->setBrushSolid(true, 1.0f);
        painting_->setBrushAlphaTestValue(0.0f);
        addResult(painting_);
    }
    dispatchLogicEvent(kLogicBeginEvent, bean_ ? bean_->boneName : "");
}

ScribbleArmatureNode* Logic_1_1::findOrMakePainting() const {
    if (!armature_) return nullptr;
    eng::Bone* bone = boneNamed(armature_, bean_->boneName, "Logic_1_1");
    if (!bone) return nullptr;
    // Taking over the shown canvas keeps what is already painted on it. Only a bone without one
    // gets a new canvas, sized by the target picture, which is why the picture is loaded here.
    if (ScribbleArmatureNode* shown = paintingShownBy(bone)) return shown;
    const eng::Texture* picture = loadPicture(bean_->targetPath);
    if (!picture) {
        eng::log("Logic_1_1: the target picture \"%s\" cannot be loaded; nothing is painted",
                 bean_->targetPath.c_str());
        return nullptr;
    }
    ScribbleArmatureNode* painting = ScribbleArmatureNode::createOnBone(bone, picture->getContentSize());
    if (painting) painting->setArmatureTransform(armature_->getNodeToWorldTransform());
    return painting;
}

void Logic_1_1::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!painting_) return;
    painting_->paint(previous, current);
    dispatchLogicEvent(kLogicDoneEvent, bean_->boneName);
}

void Logic_1_1::clearResults() {
    results_.clear();
    // The canvas itself stays in painting_, so the next touch-down paints on it again and does not
    // make another.
    if (painting_) painting_->fadeAndClear(kClearSeconds);
}

void* Logic_2_1::createRuntime() {
    return createRuntimeObject<Logic_2_1>();
}

Logic_2_1::~Logic_2_1() {
    // The paint timer's callback holds this object's pointer, so it must not outlive the object if
    // a touch never ended.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

eng::Bone* Logic_2_1::findBone() const {
    return armature_ ? boneNamed(armature_, bean_->boneName, "Logic_2_1") : nullptr;
}

void Logic_2_1::dataRefresh() {
    OperateLogic::dataRefresh();
    armature_ = armatureOrLog(bean_);
    eng::Bone* bone = findBone();
    if (!bone) return;
    ScribbleArmatureNode* shown = paintingShownBy(bone);
    const eng::Texture* picture = loadPicture(bean_->targetPath);
    if (!picture) {
        // Without a picture an existing canvas is still taken over, but it is neither covered nor
        // given a brush until touch-down.
        if (shown) painting_ = shown;
        return;
    }
    painting_ = shown ? shown : ScribbleArmatureNode::createOnBone(bone, picture->getContentSize());
    if (!painting_) return;
    // Comes before coverWithTarget, which hands the canvas a point in world coordinates.
    painting_->setArmatureTransform(armature_->getNodeToWorldTransform());
    coverWithTarget();
    // coverWithTarget left the target picture set as the brush, so the record's own brush has to
    // be put back.
    painting_->useBrush(bean_->brushPath, shown ? Scribble::BRUSH_ERASE : Scribble::BRUSH_REVEAL, 1.0f);
}

// The canvas's middle, taken to the world and stamped with the target picture as the brush,
// lays the whole picture over the canvas.
void Logic_2_1::coverWithTarget() {
    const eng::Size& size = painting_->getContentSize();
    painting_->useTarget(bean_->targetPath);
    painting_->useBrush(bean_->targetPath, Scribble::BRUSH_REVEAL, 1.0f);
    // A canvas of 400 by 300 is stamped once at its own point (200, 150).
    painting_->paint(painting_->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void Logic_2_1::touchDown(const eng::Vec2& point) {
    OperateLogic::touchDown(point);
    // The bone may have been given a canvas since the last refresh. One that exists is picked up
    // here, but none is made.
    if (!painting_) {
        if (const eng::Bone* bone = findBone()) painting_ = paintingShownBy(bone);
    }
    if (painting_) {
        painting_->useBrush(bean_->brushPath, Scribble::BRUSH_ERASE, 1.0f);
        painting_->setBrushSolid(false, kUncoverBrushValue);
        painting_->setBrushAlphaTestValue(kUncoverAlphaTest);
        // Both points start at the touch, so a tick that comes before the first move paints there
        // and not along the previous stroke.
        lastPoint_ = currentPoint_ = point;
        // The timer is known by kPaintTimer together with this object; touchEnd needs the same
        // pair to stop it.
        eng::Director::getInstance().getScheduler().schedule([this](float dt) { schdulePaint(dt); }, this,
                                                             kPaintInterval, eng::Scheduler::REPEAT_FOREVER,
                                                             0.0f, false, kPaintTimer);
    }
    dispatchLogicEvent(kLogicBeginEvent, bean_ ? bean_->boneName : "");
}

void Logic_2_1::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!painting_) return;
    lastPoint_ = previous;
    currentPoint_ = current;
}

void Logic_2_1::schdulePaint(float /*dt*/) {
    // Runs at each tick whether or not the finger moved, so a resting finger goes over the last
    // segment again.
    if (painting_) painting_->paint(lastPoint_, currentPoint_);
}

void Logic_2_1::touchEnd(const eng::Vec2& point) {
    OperateLogic::touchEnd(point);
    eng::Director::getInstance().getScheduler().unschedule(kPaintTimer, this);
    // Sent once for each touch, even when there was no canvas to rub; the name is empty without a
    // record.
    dispatchLogicEvent(kLogicDoneEvent, bean_ ? bean_->boneName : "");
}
