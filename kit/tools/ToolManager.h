#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "kit/tools/Tool.h"

// Runs the touch cycle of every registered tool, one active tool at a time, and the effects of
// its stages. It is one node for the whole process: each scene puts it under its content layer
// (registerManager), where the logics' particles and results go too. The effect and logic name
// lists live as long as the process, so a name keeps its index across scenes.
//
// The cycle: a touch on an unlocked tool makes it active and runs its before effect. After more
// than 10 units of movement or 0.3 s of holding the tool enters use: the logic gets touchDown,
// the begin callback runs, then the using effect (which brings the use sprite to the finger when
// it wants to). While in use every move puts the use sprite's drag point under the finger, gives
// the logic touchMove and runs the move callback. The end of a touch in use gives touchEnd, the after effect
// and the end callback; the end of a tap gives touchClick, the click callback and the click effect.
class ToolManager : public eng::Node {
public:
    using ToolCallback = std::function<void(Tool*)>;
    using Names = std::vector<std::string>;

    static constexpr float kUseDistance = 10.0f;
    static constexpr float kUseHoldSeconds = 0.3f;

    static ToolManager* getInstance();

    // Puts the manager under `parent` at local z `zOrder`, leaving any earlier parent.
    void registerManager(eng::Node* parent, int zOrder);
    // Takes the manager out of its parent: the tools no longer answer touches.
    void unregisterManager();
    bool isRegistered() const { return getParent() != nullptr; }

    // Gives the tool its logic (by the name its logic code points at) with the tool's record,
    // lets the manager take its touches and runs its default effect.
    void registerTool(Tool* tool);

    // Forgets the active tool and its touch; with `removeChildren` also removes the nodes that
    // logics left under the manager.
    void clear(bool removeChildren);
    // Setting a callback forgets the callbacks' owner (see setToolCallbackOwner).
    void setToolBeginCallback(const ToolCallback& callback) { setCallback(beginCallback_, callback); }
    void setToolMoveCallback(const ToolCallback& callback) { setCallback(moveCallback_, callback); }
    void setToolEndCallback(const ToolCallback& callback) { setCallback(endCallback_, callback); }
    void setToolClickCallback(const ToolCallback& callback) { setCallback(clickCallback_, callback); }
    // Drops all four callbacks.
    void clearToolfnCall();
    // A scene that set the callbacks names itself their owner, and drops them on leaving only
    // while it still is: the next scene enters before the last one leaves, and keeps its own.
    void setToolCallbackOwner(const void* owner) { callbackOwner_ = owner; }
    const void* getToolCallbackOwner() const { return callbackOwner_; }
    void clearToolfnCallOf(const void* owner);

    // Runs the effect `names`[index] on `tool`. Skipped: an index outside the list, "none"
    // (logged), a locked tool, and a name under which no effect is registered (logged).
    void executeEffect(Tool* tool, int index, const Names& names, bool flag);

    // The active tool leaves use now: its logic's touch ends, its after effect runs and the tool
    // is unlocked; the rest of its touch no longer reaches it.
    void toolExitUse();
    // Called by a tool leaving the stage (removed, or its scene gone). When it is the active tool
    // its use ends: in use, its logic's touch ends (so its loop sound and particle stop); it is
    // unlocked and the rest of its touch reaches nobody, so that the other tools can be picked up
    // again. No effect or callback runs for a tool that has left the screen.
    void toolLeftStage(Tool* tool);
    Tool* getActiveTool() const { return activeTool_.get(); }
    bool isActiveToolInUse() const { return inUse_; }

    // Index of `name` in its list, appending it when it is new.
    int addDefaultEffect(const std::string& name) { return indexOf(defaultNames_, name); }
    int addBeforeEffect(const std::string& name) { return indexOf(beforeNames_, name); }
    int addUsingEffect(const std::string& name) { return indexOf(usingNames_, name); }
    int addAfterEffect(const std::string& name) { return indexOf(afterNames_, name); }
    int addClickEffect(const std::string& name) { return indexOf(clickNames_, name); }
    int addLogic(const std::string& name) { return indexOf(logicNames_, name); }
    const Names& getDefaultNames() const { return defaultNames_; }
    const Names& getBeforeNames() const { return beforeNames_; }
    const Names& getUsingNames() const { return usingNames_; }
    const Names& getAfterNames() const { return afterNames_; }
    const Names& getClickNames() const { return clickNames_; }
    const Names& getLogicNames() const { return logicNames_; }

private:
    ToolManager() = default;
    static int indexOf(Names& names, const std::string& name);

    void attachTouchListener(Tool* tool);
    bool onTouchBegan(Tool* tool, eng::Touch* touch);
    void onTouchMoved(Tool* tool, eng::Touch* touch);
    void onTouchEnded(Tool* tool, eng::Touch* touch);
    bool isActiveTouch(const Tool* tool, const eng::Touch* touch) const;
    void enterUse();
    void followFinger(const eng::Vec2& world);
    void releaseActiveTool();
    void runCallback(const ToolCallback& callback);
    void setCallback(ToolCallback& slot, const ToolCallback& callback);
    void makeLogic(Tool* tool);

    Names defaultNames_, beforeNames_, usingNames_, afterNames_, clickNames_, logicNames_;
    ToolCallback beginCallback_, moveCallback_, endCallback_, clickCallback_;
    const void* callbackOwner_ = nullptr;
    eng::RefPtr<Tool> activeTool_;
    eng::RefPtr<eng::Touch> activeTouch_;
    bool inUse_ = false;
};
