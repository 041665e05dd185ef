#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {

enum class StepKind {
    WAIT,
    FRAMES,
    TAP,
    PRESS,
    MOVE,
    RELEASE,
    DRAG,
    BACK,
    SCREENSHOT,
    EXPECT_SCENE,
    EXPECT_DIALOG,
    EXPECT_NO_DIALOG,
    EXPECT_SHOWN,
    EXPECT_HIDDEN,
    EXPECT_END,
};

// How a written coordinate follows the screen when the visible area is larger than the design:
// as written (kept from the left or bottom edge), with the centre, or from the far edge (right
// or top), as the game places its own widgets.
enum class Anchor { AS_WRITTEN, CENTRE, FAR_EDGE };

// One line of an input script. Points are in world (design) coordinates.
struct ScriptStep {
    StepKind kind = StepKind::FRAMES;
    int line = 0;        // 1-based line in its script; 0 for generated steps
    eng::Vec2 point;     // tap, press, move, release; the start of a drag
    eng::Vec2 end;       // the end of a drag
    double seconds = 0;  // wait, drag
    int frames = 0;      // frames
    std::string text;    // the file of a screenshot, the type name of an expected scene, a node name
    // x and y of `point`, then of `end`.
    Anchor anchors[4] = {Anchor::AS_WRITTEN, Anchor::AS_WRITTEN, Anchor::AS_WRITTEN, Anchor::AS_WRITTEN};
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    // "SOURCE:LINE: what is wrong" for the first malformed line; empty when the script is good.
    std::string error;

    bool ok() const { return error.empty(); }
};

// The format is described in docs/input-scripts.md. `source` names the script in errors.
ParsedScript parseInputScript(const std::string& text, const std::string& source);

// Turns anchored coordinates into world points for a visible area of `visible` world units
// around a design of `design` units; coordinates as written stay as they are.
void placeOnScreen(std::vector<ScriptStep>& steps, const eng::Size& design, const eng::Size& visible);

}  // namespace host
