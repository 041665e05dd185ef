#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

class Tool;

// Steps the game's tool effects share.
namespace effectsteps {

inline constexpr float kBlinkHalfSeconds = 1.5f;
inline constexpr float kJumpSeconds = 0.5f;
inline constexpr int kJumps = 2;
inline constexpr float kUsingSeconds = 0.15f;

// The hint: fade out, fade in, for ever (until the tool's actions are stopped).
void blinkForever(eng::Node* sprite);

// The tool's current touch in the tool's own coordinates; false while it has none.
bool touchInTool(const Tool* tool, eng::Vec2& local);

// Two hops onto `target` (a negative height hops downwards), then `done` when given.
void jumpTo(eng::Node* sprite, const eng::Vec2& target, float height, const std::function<void()>& done = {});

// The use sprite turns to `degrees`; with a current touch it also glides onto the touch.
void glideUseSpriteToTouch(Tool* tool, float degrees);

}  // namespace effectsteps
