#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/particle/ParticleSystem.h"

namespace eng {
class Node;
}

class Tool;
class ToolBean;

// What a tool does to the scene while it is used. The tool manager drives it through the touch
// cycle with the tool's action point in world coordinates. The base shows the record's particle
// at the action point and loops its sound while in use, plays the click sound on a tap and keeps
// the nodes the logic produced (its results), which the scenes clear or hand to other logics.
class OperateLogic : public eng::Ref {
public:
    using Results = std::vector<eng::RefPtr<eng::Node>>;

    ~OperateLogic() override;
    virtual bool init() { return true; }
    // Rebuilds what the logic derives from its record; runs on every setData.
    virtual void dataRefresh();
    virtual void touchDown(const eng::Vec2& point);
    virtual void touchMove(const eng::Vec2& previous, const eng::Vec2& current);
    virtual void touchEnd(const eng::Vec2& point);
    virtual void touchClick(const eng::Vec2& point);
    // Keeps `node` among the results; a node already kept is not added again.
    virtual void addResult(eng::Node* node);
    virtual void clearResults() {}

    // Stores the record (owned by the tool), then refreshes.
    void setData(ToolBean* bean);
    ToolBean* getData() const { return bean_; }
    void setTool(Tool* tool) { tool_ = tool; }
    Tool* getTool() const { return tool_; }
    const Results& getResults() const { return results_; }
    // The record's particle, or null when it names none or cannot be loaded.
    eng::ParticleSystem* getParticle() const { return particle_.get(); }

protected:
    OperateLogic() = default;
    // Sends a logic event ("logic_begin", …) with this logic's tool and `name`.
    void dispatchLogicEvent(const std::string& eventName, const std::string& name);
    void stopLoopSound();
    void removeParticle();

    Tool* tool_ = nullptr;
    ToolBean* bean_ = nullptr;
    eng::RefPtr<eng::ParticleSystem> particle_;
    int loopSoundId_ = -1;
    Results results_;
};
