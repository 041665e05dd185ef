#pragma once

#include "engine/base/Ref.h"

class Tool;

// One stage's effect on a tool (at rest, touched, in use, leaving use, tapped). The tool
// manager makes a new one by class name each time the stage comes; it lives for that frame.
class Effect : public eng::Ref {
public:
    ~Effect() override = default;
    virtual bool init() { return true; }
    // `flag` tells whether the manager has an active tool; most effects ignore it.
    virtual void execute(Tool* tool, bool flag) = 0;

protected:
    Effect() = default;
};
