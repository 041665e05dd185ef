#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/InputScript.h"

namespace host {

// `count` random taps, drags and back presses inside the visible area, each followed by a
// pause of a few frames: the same steps for the same seed. The draws come from a stream of
// their own, so that the game's random stream stays as it would be without the monkey.
std::vector<ScriptStep> makeMonkeySteps(int count, uint32_t seed, const eng::Size& visibleSize);

}  // namespace host
