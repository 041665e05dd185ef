#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {

enum class StepKind { WAIT, FRAMES, TAP, PRESS, MOVE, RELEASE, DRAG, BACK, SCREENSHOT, EXPECT_SCENE };

// One line of an input script. Points are in world (design) coordinates.
struct ScriptStep {
    StepKind kind = StepKind::FRAMES;
    int line = 0;        // 1-based line in its script; 0 for generated steps
    eng::Vec2 point;     // tap, press, move, release; the start of a drag
    eng::Vec2 end;       // the end of a drag
    double seconds = 0;  // wait, drag
    int frames = 0;      // frames
    std::string text;    // the file of a screenshot, the type name of an expected scene
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    // "SOURCE:LINE: what is wrong" for the first malformed line; empty when the script is good.
    std::string error;

    bool ok() const { return error.empty(); }
};

// The format is described in docs/input-scripts.md. `source` names the script in errors.
ParsedScript parseInputScript(const std::string& text, const std::string& source);

}  // namespace host
