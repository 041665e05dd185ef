#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/ToolBean.h"

// A tool the player picks up: a node as large as its normal (resting) picture, holding the
// normal, select and use sprites centred on it (normal and select shown, use hidden, until the
// effects say otherwise). The use sprite is the one that follows the finger; the drag point is
// its anchor and the action point is where the logic acts. The effect of each stage and the
// logic are named by indices into the tool manager's name lists.
class Tool : public eng::Node {
public:
    // A picture that cannot be loaded (logged by the loader) leaves its sprite empty, so a tool
    // always comes back and keeps its place among the others.
    static Tool* create(const std::string& defaultImg, const std::string& selectImg,
                        const std::string& useImg);
    ~Tool() override;
    // A tool that leaves the stage while the player holds it ends its use with the manager.
    void onExit() override;

    eng::Sprite* getNormalSprite() const { return normalSprite_; }
    eng::Sprite* getSelectSprite() const { return selectSprite_; }
    eng::Sprite* getUseSprite() const { return useSprite_; }

    // Records the sprites' current positions as the origins effects move them back to.
    void saveOriginPos();
    const eng::Vec2& getOriginDefault() const { return originDefault_; }
    const eng::Vec2& getOriginSelect() const { return originSelect_; }
    const eng::Vec2& getOriginUse() const { return originUse_; }

    // Points are fractions of the use picture's size. The drag point becomes its anchor.
    void setDragPoint(const eng::Vec2& point);
    const eng::Vec2& getDragPoint() const { return dragPoint_; }
    void setResponsePoint(const eng::Vec2& point) { responsePoint_ = point; }
    const eng::Vec2& getResponsePoint() const { return responsePoint_; }
    void setActionPoint(const eng::Vec2& point) { actionPoint_ = point; }
    const eng::Vec2& getActionPoint() const { return actionPoint_; }
    // The action point of the use sprite in world coordinates.
    eng::Vec2 getWorldActionPoint() const;

    void setDefaultState(int index) { defaultState_ = index; }
    int getDefaultState() const { return defaultState_; }
    void setBeforeState(int index) { beforeState_ = index; }
    int getBeforeState() const { return beforeState_; }
    void setUsingState(int index) { usingState_ = index; }
    int getUsingState() const { return usingState_; }
    void setAfterState(int index) { afterState_ = index; }
    int getAfterState() const { return afterState_; }
    void setClickState(int index) { clickState_ = index; }
    int getClickState() const { return clickState_; }
    void setLogicCode(int index) { logicCode_ = index; }
    int getLogicCode() const { return logicCode_; }

    // The tool keeps its logic alive; null when the tool has none.
    void setLogic(OperateLogic* logic);
    OperateLogic* getLogic() const { return logic_.get(); }

    // While locked the tool cannot be picked up and the manager runs none of its effects.
    void setActionLock(bool locked) { actionLock_ = locked; }
    bool isActionLock() const { return actionLock_; }

    // The touch that holds the tool, or null.
    void setCurrentTouch(eng::Touch* touch) { currentTouch_ = touch; }
    eng::Touch* getCurrentTouch() const { return currentTouch_.get(); }

    // Adds a child of the tool; a touchable one also picks the tool up when touched.
    void addSlefChild(eng::Node* node, bool touchable);
    // Whether a touch at `world` picks the tool: on its own area or on a touchable child.
    bool isTouchOnTool(const eng::Vec2& world) const;

    void setToolTag(const std::string& tag) { toolTag_ = tag; }
    const std::string& getToolTag() const { return toolTag_; }

    // The record the logic reads; empty until setLogicData.
    ToolBean* getToolBean() const { return bean_.get(); }
    // Keeps a copy of `record` (of the same kind) and refreshes the logic with it.
    void setLogicData(const ToolBean& record);

    // Stops every running action of the tool and of its three sprites.
    void stopToolAction();

protected:
    Tool() = default;
    bool initWithImages(const std::string& defaultImg, const std::string& selectImg,
                        const std::string& useImg);

private:
    eng::Sprite* normalSprite_ = nullptr;
    eng::Sprite* selectSprite_ = nullptr;
    eng::Sprite* useSprite_ = nullptr;
    eng::Vec2 originDefault_, originSelect_, originUse_;
    eng::Vec2 dragPoint_{0.5f, 0.5f};
    eng::Vec2 responsePoint_{0.5f, 0.5f};
    eng::Vec2 actionPoint_{0.5f, 0.5f};
    int defaultState_ = -1;
    int beforeState_ = -1;
    int usingState_ = -1;
    int afterState_ = -1;
    int clickState_ = -1;
    int logicCode_ = -1;
    eng::RefPtr<OperateLogic> logic_;
    bool actionLock_ = false;
    eng::RefPtr<eng::Touch> currentTouch_;
    std::vector<eng::RefPtr<eng::Node>> touchableChildren_;
    std::string toolTag_ = "tag";
    std::unique_ptr<ToolBean> bean_ = std::make_unique<ToolBean>();
};
