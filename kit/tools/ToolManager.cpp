/*
 * Drives one tool at a time through its touch cycle and runs the effect named for each stage. The
 * listeners sit on the tools but lead here, where onTouchBegan sets the active tool and its touch,
 * and releaseActiveTool resets them together with the in-use flag. Logics, effects and callbacks
 * may end the use from inside a call, so the handlers keep their own reference to the tool and
 * compare the active touch again before going on.
 */
#include "kit/tools/ToolManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "kit/tools/Effect.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolPageControl.h"

namespace {

constexpr const char* kNoEffect = "none";
constexpr const char* kHoldTimer = "ToolManager.hold";

// A locked strip holds its tools too: nothing is picked from it while it slides into place.
bool isOnLockedStrip(const eng::Node* node) {
    // The walk goes up to the root because a tool sits some levels below its strip: page, pages
    // node, strip.
    for (; node; node = node->getParent()) {
        const auto* strip = dynamic_cast<const ToolPageControl*>(node);
        if (strip && strip->isTouchLock()) return true;
    }
    return false;
}

}  // namespace

ToolManager* ToolManager::getInstance() {
    // One reference is held for the whole process; scenes only borrow the node.
    static ToolManager* const instance = [] {
        auto* manager = new ToolManager();
        manager->init();
        return manager;
    }();
    return instance;
}

// Adding "a", "b" and "a" again gives 0, 1 and 0. Names are only appended, so indices already
// stored in tools stay valid.
int ToolManager::indexOf(Names& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

void ToolManager::registerManager(eng::Node* parent, int zOrder) {
    if (!parent) {
        eng::log("ToolManager: no parent to register under");
        return;
    }
    if (getParent() == parent) {
        parent->reorderChild(this, zOrder);
        return;
    }
    // Without cleanup: the manager keeps its children and can schedule again under its new parent.
    removeFromParentAndCleanup(false);
    parent->addChild(this, zOrder);
}

void ToolManager::unregisterManager() {
    // The tools keep their listeners; it is onTouchBegan that refuses touches while the manager
    // has no parent.
    releaseActiveTool();
    removeFromParentAndCleanup(false);
}

void ToolManager::registerTool(Tool* tool) {
    if (!tool) return;
    // Each call adds another listener, so a tool should be registered once, after its logic code
    // and default state are set.
    makeLogic(tool);
    attachTouchListener(tool);
    executeEffect(tool, tool->getDefaultState(), defaultNames_, activeTool_ != nullptr);
}

void ToolManager::makeLogic(Tool* tool) {
    const int code = tool->getLogicCode();
    OperateLogic* logic = nullptr;
    // An index outside the list or an empty name leaves the tool with no logic, even if it had one
    // before.
    if (code >= 0 && code < static_cast<int>(logicNames_.size()) && !logicNames_[code].empty()) {
        logic =
            runtimeObjectAs<OperateLogic>(RuntimeFactory::getInstance()->getRuntimeByName(logicNames_[code]));
    }
    // Linked first, so that the logic already knows its tool when the data arrives.
    tool->setLogic(logic);
    if (logic) logic->setData(tool->getToolBean());
}

void ToolManager::attachTouchListener(Tool* tool) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, tool](eng::Touch* touch, eng::Event*) {
        return onTouchBegan(tool, touch);
    };
    listener->onTouchMoved = [this, tool](eng::Touch* touch, eng::Event*) { onTouchMoved(tool, touch); };
    listener->onTouchEnded = [this, tool](eng::Touch* touch, eng::Event*) { onTouchEnded(tool, touch); };
    // A cancelled touch takes the path of a lifted finger, so it releases the tool too; before use
    // begins it counts as a click.
    listener->onTouchCancelled = listener->onTouchEnded;
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, tool);
}

void ToolManager::clear(bool removeChildren) {
    // Unlike toolExitUse, this gives the logic no touchEnd and runs no after effect.
    releaseActiveTool();
    if (removeChildren) removeAllChildrenWithCleanup(true);
}

void ToolManager::clearToolfnCall() {
    beginCallback_ = nullptr;
    moveCallback_ = nullptr;
    endCallback_ = nullptr;
    clickCallback_ = nullptr;
    callbackOwner_ = nullptr;
}

void ToolManager::clearToolfnCallOf(const void* owner) {
    if (owner && owner == callbackOwner_) clearToolfnCall();
}

// Each setter resets the owner, so a scene sets its callbacks first and names itself owner last.
void ToolManager::setCallback(ToolCallback& slot, const ToolCallback& callback) {
    slot = callback;
    callbackOwner_ = nullptr;
}

void ToolManager::executeEffect(Tool* tool, int index, const Names& names, bool flag) {
    if (!tool || index < 0 || index >= static_cast<int>(names.size())) return;
    const std::string& name = names[index];
    if (name == kNoEffect) {
        eng::log("无效果");
        return;
    }
    if (tool->isActionLock()) return;
    // Null both when the factory gives nothing for the name and when the object is not an Effect.
    Effect* effect = runtimeObjectAs<Effect>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    if (!effect) {
        eng::log("没有找到名为%s的效果", name.c_str());
        return;
    }
    effect->execute(tool, flag);
}

void ToolManager::toolExitUse() {
    if (!activeTool_) return;
    const eng::RefPtr<Tool> tool = activeTool_;
    const bool wasInUse = inUse_;
    releaseActiveTool();
    if (wasInUse && tool->getLogic()) tool->getLogic()->touchEnd(tool->getWorldActionPoint());
    executeEffect(tool, tool->getAfterState(), afterNames_, activeTool_ != nullptr);
    tool->setActionLock(false);
}

void ToolManager::toolLeftStage(Tool* tool) {
    if (!tool || activeTool_.get() != tool) return;
    const eng::RefPtr<Tool> held = activeTool_;
    const bool wasInUse = inUse_;
    releaseActiveTool();
    if (wasInUse && tool->getLogic()) tool->getLogic()->touchEnd(tool->getWorldActionPoint());
    tool->setActionLock(false);
}

// Turns false for the rest of a touch whose tool was taken out of use, even if another tool, or
// the same one under a new touch, has become active since.
bool ToolManager::isActiveTouch(const Tool* tool, const eng::Touch* touch) const {
    return activeTool_ && activeTool_.get() == tool && activeTouch_.get() == touch;
}

bool ToolManager::onTouchBegan(Tool* tool, eng::Touch* touch) {
    if (!isRegistered() || activeTool_ || tool->isActionLock()) return false;
    if (!tool->isVisibleWithAncestors() || isOnLockedStrip(tool)) return false;
    if (!tool->isTouchOnTool(touch->getLocation())) return false;
    activeTool_ = tool;
    activeTouch_ = touch;
    inUse_ = false;
    tool->setCurrentTouch(touch);
    scheduleOnce([this](float) { enterUse(); }, kUseHoldSeconds, kHoldTimer);
    executeEffect(tool, tool->getBeforeState(), beforeNames_, true);
    return true;
}

void ToolManager::onTouchMoved(Tool* tool, eng::Touch* touch) {
    if (!isActiveTouch(tool, touch)) return;
    if (!inUse_) {
        // Measured from where the touch started: from (100, 100), a move to (106, 108) is exactly
        // 10 and stays a tap, while (107, 108) is about 10.6 and enters use. followFinger starts
        // with the next move.
        if (touch->getLocation().distance(touch->getStartLocation()) > kUseDistance) enterUse();
        return;
    }
    const eng::RefPtr<Tool> held = tool;
    // Read before the sprite moves, so that the logic gets both ends of the stroke.
    const eng::Vec2 previous = tool->getWorldActionPoint();
    followFinger(touch->getLocation());
    if (OperateLogic* logic = tool->getLogic()) logic->touchMove(previous, tool->getWorldActionPoint());
    if (isActiveTouch(tool, touch)) runCallback(moveCallback_);
}

void ToolManager::onTouchEnded(Tool* tool, eng::Touch* touch) {
    if (!isActiveTouch(tool, touch)) return;
    const eng::RefPtr<Tool> held = tool;
    const bool wasInUse = inUse_;
    // Released first, so that a scene taking the tool out of use from a callback finds nothing to do.
    releaseActiveTool();
    const eng::Vec2 point = tool->getWorldActionPoint();
    OperateLogic* logic = tool->getLogic();
    if (wasInUse) {
        if (logic) logic->touchEnd(point);
        executeEffect(tool, tool->getAfterState(), afterNames_, activeTool_ != nullptr);
        // Called directly, because runCallback passes the active tool and this one has already
        // been released.
        if (endCallback_) endCallback_(tool);
    } else {
        if (logic) logic->touchClick(point);
        if (clickCallback_) clickCallback_(tool);
        executeEffect(tool, tool->getClickState(), clickNames_, activeTool_ != nullptr);
    }
}

void ToolManager::enterUse() {
    if (!activeTool_ || inUse_) return;
    // Movement can lead here before the hold time is up, and the timer must not fire later.
    unschedule(kHoldTimer);
    inUse_ = true;
    const eng::RefPtr<Tool> tool = activeTool_;
    eng::Touch* touch = activeTouch_.get();
    if (OperateLogic* logic = tool->getLogic()) logic->touchDown(tool->getWorldActionPoint());
    // The logic's touchDown may have taken the tool out of use; then neither the begin callback
    // nor the using effect runs.
    if (!isActiveTouch(tool, touch)) return;
    runCallback(beginCallback_);
    if (!isActiveTouch(tool, touch)) return;
    executeEffect(tool, tool->getUsingState(), usingNames_, true);
}

void ToolManager::followFinger(const eng::Vec2& world) {
    eng::Sprite* use = activeTool_->getUseSprite();
    // The use sprite is a child of the tool, so its position is in the tool's space; its anchor,
    // the drag point, lands there.
    use->setPosition(activeTool_->convertToNodeSpace(world));
}

void ToolManager::runCallback(const ToolCallback& callback) {
    if (callback && activeTool_) callback(activeTool_.get());
}

void ToolManager::releaseActiveTool() {
    unschedule(kHoldTimer);
    // The touch is cleared while the reference is still held, since dropping it may destroy the
    // tool.
    if (activeTool_) activeTool_->setCurrentTouch(nullptr);
    activeTool_ = nullptr;
    activeTouch_ = nullptr;
    inUse_ = false;
}
