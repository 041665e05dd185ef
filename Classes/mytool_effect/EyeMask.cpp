/*
 * Moves a half mask between its tool and an eye of the armature, using opacity to record where the
 * half is: 255 where it shows, 0 where it does not. UsingEyeMask_1 hides the half on the tool and
 * shows the use sprite; touchMove in the logic passes the picture on to the eye's skin and hides
 * the use sprite. A tap on the eye travels as a custom event to all mask logics, and the one
 * owning the covering tool takes the mask back and runs the tool's after state. The eye data is
 * static and counted by live logics.
 */
#include "Classes/mytool_effect/EyeMask.h"

#include <vector>

#include "Classes/mytool_effect/EffectSteps.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/OperateLogic_rect.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/Tool.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/FrameWorkHelper.h"

namespace {

constexpr const char* kCloseEyeBone = "h_close_eye1";
constexpr int kHalfMaskZ = 10;

// Null for a missing armature, an empty name or an unknown bone, so callers can chain lookups and
// test once at the end.
eng::Bone* findBone(const eng::Armature* armature, const std::string& name) {
    if (!armature || name.empty()) return nullptr;
    const auto& bones = armature->getBoneDic();
    const auto found = bones.find(name);
    return found == bones.end() ? nullptr : found->second;
}

// Also null when the bone currently displays something other than a skin.
eng::Skin* skinOfBone(const eng::Armature* armature, const std::string& name) {
    eng::Bone* bone = findBone(armature, name);
    return bone ? dynamic_cast<eng::Skin*>(bone->getDisplayRenderNode()) : nullptr;
}

eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// A zero box stands for an eye without a hit area. Testing the size first keeps such an eye from
// matching a point that lies exactly on the box's corner.
bool holds(const eng::Rect& box, const eng::Vec2& point) {
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

eng::EventDispatcher& dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}

}  // namespace

// The four pointers are null until registerEyeMaskSet runs, which uses this one to recognise the
// first registration.
CreateDynamic* LogicEyeMask_1::LogicEyeMask_1gd = nullptr;
CreateDynamic* DefaultEyeMask_1::DefaultEyeMask_1gd = nullptr;
CreateDynamic* UsingEyeMask_1::UsingEyeMask_1gd = nullptr;
CreateDynamic* AfterEyeMask_1::AfterEyeMask_1gd = nullptr;

std::string LogicEyeMask_1::_leftBoneName;
std::string LogicEyeMask_1::_rightBoneName;
eng::Rect LogicEyeMask_1::_leftBoundingBox;
eng::Rect LogicEyeMask_1::_rightBoundingBox;
Tool* LogicEyeMask_1::_leftTool = nullptr;
Tool* LogicEyeMask_1::_rightTool = nullptr;
// Counts constructed logics, whether or not they have been refreshed with an armature; reaching
// zero triggers the cleanup of the shared eye data.
int LogicEyeMask_1::liveLogics_ = 0;

void* LogicEyeMask_1::createRuntime() {
    return createRuntimeObject<LogicEyeMask_1>();
}

// Clears only the variables. The hit areas are nodes on the tool manager and are taken away
// separately by removeHitAreas.
void LogicEyeMask_1::resetShared() {
    _leftBoneName.clear();
    _rightBoneName.clear();
    _leftBoundingBox = eng::Rect();
    _rightBoundingBox = eng::Rect();
    _leftTool = nullptr;
    _rightTool = nullptr;
}

LogicEyeMask_1::LogicEyeMask_1() {
    ++liveLogics_;
}

// The hit areas' listeners read only the shared state, so nothing of a destroyed logic is
// reached after this.
LogicEyeMask_1::~LogicEyeMask_1() {
    // The listener's lambda holds `this`, so it must go before the object does, even while other
    // mask logics live on.
    if (maskListener_) dispatcher().removeEventListener(maskListener_);
    if (--liveLogics_ > 0) return;
    removeHitAreas();
    resetShared();
}

// Both eyes' areas carry the same tag and a lookup yields one node at a time, so the loop repeats
// until none is left.
void LogicEyeMask_1::removeHitAreas() {
    ToolManager* manager = ToolManager::getInstance();
    while (eng::Node* area = manager->getChildByTag(kHitAreaTag)) manager->removeChild(area, true);
}

// May run repeatedly: the eyes are set up only while their names are empty, and the click listener
// is added once per logic. A bone cell that does not split into at least two names is logged and
// leaves the eyes as they were.
void LogicEyeMask_1::dataRefresh() {
    OperateLogic::dataRefresh();
    armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    if (armature_) {
        std::vector<std::string> eyes;
        if (!FrameWorkHelper::splitWithForm(bean_->boneName, eyes) || eyes.size() < 2) {
            eng::log("传入数据与逻辑处理类所需数据不符...");
        } else {
            // The name doubles as the "already set up" mark. Without this test each further mask
            // tool would stack another hit area on the same eye.
            if (_leftBoneName.empty()) {
                _leftBoneName = eyes[0];
                _leftBoundingBox = getBoundingBox(findBone(armature_, eyes[0]), true);
            }
            if (_rightBoneName.empty()) {
                _rightBoneName = eyes[1];
                _rightBoundingBox = getBoundingBox(findBone(armature_, eyes[1]), false);
            }
        }
    }
    if (!maskListener_) {
        maskListener_ = dispatcher().addCustomEventListener(
            kMaskClickEvent, [this](eng::EventCustom* event) { maskClicked(event); });
    }
}

// Besides returning the box it creates the hit area node and its listener, so each call adds a
// node to the manager.
eng::Rect LogicEyeMask_1::getBoundingBox(eng::Bone* bone, bool left) {
    const auto* skin = bone ? dynamic_cast<const eng::Skin*>(bone->getDisplayRenderNode()) : nullptr;
    if (!skin) {
        eng::log("LogicEyeMask_1: the %s eye shows no skin; no mask can go there", left ? "left" : "right");
        return eng::Rect();
    }
    ToolManager* manager = ToolManager::getInstance();
    eng::Node* area = eng::Node::create();
    area->setAnchorPoint({0.5f, 0.5f});
    area->setContentSize(skin->getContentSize());
    // The area takes the skin's size times the bone's scale. An 80 by 40 skin at scale 0.5,
    // centred on (200, 300), gives a box from (180, 290) to (220, 310).
    area->setScale(bone->getBoneData()->scaleX, bone->getBoneData()->scaleY);
    // The skin and the manager have different parents, so the centre goes through world space.
    area->setPosition(manager->convertToNodeSpace(worldCentre(skin)));
    manager->addChild(area, kHitAreaZ, kHitAreaTag);
    const eng::Rect box = area->getBoundingBox();
    registerEvent(area, box, left);
    return box;
}

void LogicEyeMask_1::registerEvent(eng::Node* node, const eng::Rect& rect, bool left) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The box is in the manager's space, which is the space of the node's parent; a node without a
    // parent accepts no touch.
    const auto inside = [node, rect](const eng::Touch* touch) {
        return node->getParent() &&
               rect.containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchBegan = [inside](eng::Touch* touch, eng::Event*) { return inside(touch); };
    listener->onTouchEnded = [inside, left](eng::Touch* touch, eng::Event*) {
        if (!inside(touch)) return;
        // Read at the moment of the tap, so it names the tool that covers the eye by then. For an
        // eye never covered the tool is null, and maskClicked drops the event.
        LogicData data{left ? _leftTool : _rightTool, left ? _leftBoneName : _rightBoneName};
        // The data lives on this stack frame, so receivers may use it only during the dispatch.
        dispatcher().dispatchCustomEvent(kMaskClickEvent, &data);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

// Takes a world point and converts it into the manager's space, where the boxes were measured.
// Should the boxes overlap, the left eye wins.
std::string LogicEyeMask_1::isInRect(const eng::Vec2& point) const {
    const eng::Vec2 local = ToolManager::getInstance()->convertToNodeSpace(point);
    if (holds(_leftBoundingBox, local)) return _leftBoneName;
    if (holds(_rightBoundingBox, local)) return _rightBoneName;
    return kNoRect;
}

// Places the mask as soon as the drag passes over a bare eye, without waiting for the finger to
// lift. It is the previous point of the move that is tested.
void LogicEyeMask_1::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!tool_) return;
    const std::string eye = isInRect(previous);
    eng::Sprite* use = tool_->getUseSprite();
    // A transparent use sprite means no half is in hand, either because none was taken or because
    // it has already been placed.
    if (eye == kNoRect || use->getOpacity() == 0) return;
    eng::Skin* skin = skinOfBone(armature_, eye);
    // Only a fully transparent skin counts as bare, so a mask already on the eye is not replaced.
    if (!skin || skin->getOpacity() != 0) return;
    // The skin remembers which half it shows; maskClicked later gives this name back to the tool.
    skin->setName(tool_->getName());
    skin->setSpriteFrame(use->getSpriteFrame());
    skin->setFlippedX(use->isFlippedX());
    skin->setOpacity(255);
    // Ends the drag for this logic: further moves stop at the opacity test above, and
    // AfterEyeMask_1 then leaves the half hidden on the tool.
    use->setOpacity(0);
    (eye == _leftBoneName ? _leftTool : _rightTool) = tool_;
    dispatchLogicEvent(kLogicDoneEvent, eye);
}

void LogicEyeMask_1::maskClicked(eng::EventCustom* event) {
    const auto* data = static_cast<const LogicData*>(event->getUserData());
    // Every mask logic receives the event; comparing tools lets only the owner of the mask react.
    if (!data || data->name == kNoRect || !data->tool || data->tool != tool_) return;
    eng::Skin* skin = skinOfBone(armature_, data->name);
    // The covering tool stays recorded after its mask is taken off, so this test is what makes a
    // second tap on the bared eye do nothing.
    if (!skin || skin->getOpacity() != 255) return;
    eng::Sprite* use = tool_->getUseSprite();
    // The use sprite is put exactly over the skin before the two swap opacity, so the mask appears
    // to lift off the eye.
    use->setPosition(tool_->convertToNodeSpace(worldCentre(skin)));
    skin->setOpacity(0);
    // The tool may have handled its other half since, so its name is set back to the half now in
    // hand before the after state looks it up.
    tool_->setName(skin->getName());
    use->setFlippedX(skin->isFlippedX());
    use->setOpacity(255);
    ToolManager* manager = ToolManager::getInstance();
    manager->executeEffect(tool_, tool_->getAfterState(), manager->getAfterNames(),
                           manager->getActiveTool() != nullptr);
    closeEyesWhenBothBare(data->name == _leftBoneName ? _rightBoneName : _leftBoneName);
}

// Runs once the tapped eye's skin is already transparent, so only the other eye needs testing. If
// that one still wears a mask or shows no skin, nothing fades.
void LogicEyeMask_1::closeEyesWhenBothBare(const std::string& otherEye) const {
    const eng::Skin* other = skinOfBone(armature_, otherEye);
    if (!other || other->getOpacity() != 0) return;
    if (eng::Bone* closed = findBone(armature_, kCloseEyeBone)) {
        closed->runDisplayAction(eng::FadeOut::create(kCloseEyeFadeSeconds));
    }
}

void* DefaultEyeMask_1::createRuntime() {
    return createRuntimeObject<DefaultEyeMask_1>();
}

// Builds the two named children that the other two effects find by name. Their opacity then tells
// whether each half is still on the tool.
void DefaultEyeMask_1::execute(Tool* tool, bool /*flag*/) {
    tool->getUseSprite()->setOpacity(0);
    tool->getSelectSprite()->setOpacity(0);
    eng::SpriteFrame* frame = tool->getSelectSprite()->getSpriteFrame();
    const eng::Size& size = tool->getContentSize();
    for (const bool right : {false, true}) {
        // Without a frame an empty sprite still takes the name, so later lookups find a child.
        eng::Sprite* half = frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
        half->setLocalZOrder(kHalfMaskZ);
        half->setName(right ? kRightEyeMask : kLeftEyeMask);
        half->setPosition(size.width / 2, size.height / 2);
        half->setFlippedX(right);
        tool->addSlefChild(half, false);
    }
    tool->saveOriginPos();
}

void* UsingEyeMask_1::createRuntime() {
    return createRuntimeObject<UsingEyeMask_1>();
}

// The half is told in the tool's own space, so a tool on a scrolled or moved strip still finds
// the half under the finger.
void UsingEyeMask_1::execute(Tool* tool, bool /*flag*/) {
    eng::Vec2 touch;
    if (!effectsteps::touchInTool(tool, touch)) return;
    // On a tool 200 wide, x = 99 takes the left half and x = 100 the right.
    const bool right = touch.x >= tool->getContentSize().width / 2;
    const char* name = right ? kRightEyeMask : kLeftEyeMask;
    tool->setName(name);
    eng::Node* half = tool->getChildByName(name);
    // A half that is missing or already used ends here, with the tool's name already switched to
    // it.
    if (!half || half->getOpacity() == 0) return;
    half->setOpacity(0);
    eng::Sprite* use = tool->getUseSprite();
    use->setFlippedX(right);
    use->setOpacity(255);
    use->setVisible(true);
    use->setPosition(touch);
}

void* AfterEyeMask_1::createRuntime() {
    return createRuntimeObject<AfterEyeMask_1>();
}

void AfterEyeMask_1::execute(Tool* tool, bool /*flag*/) {
    eng::Sprite* use = tool->getUseSprite();
    // The mask was placed on an eye or never taken, so there is nothing to bring back.
    if (use->getOpacity() == 0) return;
    // The tool's name, set by UsingEyeMask_1 or maskClicked, selects which half returns.
    if (eng::Node* half = tool->getChildByName(tool->getName())) {
        half->runAction(eng::Sequence::create(eng::Show::create(), eng::FadeIn::create(kReturnSeconds)));
    }
    // The drop ends at y = 0 in the parent's space: from y = 120 the move is -120, while x stays
    // as it was. The jump home follows the fade, when the sprite can no longer be seen.
    use->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(kReturnSeconds, {0.0f, -use->getPositionY()}),
                           eng::FadeOut::create(kReturnSeconds)),
        eng::CallFunc::create([tool, use] {
            use->setPosition(tool->getOriginUse());
            eng::log("use sprite pos is %f", use->getPositionX());
        })));
}

void registerEyeMaskSet() {
    // The shared eye data is cleared at the first registration only; a later call must not wipe
    // eyes that live logics are using.
    if (!LogicEyeMask_1::LogicEyeMask_1gd) {
        registerRuntimeClass<LogicEyeMask_1>(LogicEyeMask_1::LogicEyeMask_1gd, "LogicEyeMask_1");
        LogicEyeMask_1::resetShared();
    }
    registerRuntimeClass<DefaultEyeMask_1>(DefaultEyeMask_1::DefaultEyeMask_1gd, "DefaultEyeMask_1");
    registerRuntimeClass<UsingEyeMask_1>(UsingEyeMask_1::UsingEyeMask_1gd, "UsingEyeMask_1");
    registerRuntimeClass<AfterEyeMask_1>(AfterEyeMask_1::AfterEyeMask_1gd, "AfterEyeMask_1");
}
