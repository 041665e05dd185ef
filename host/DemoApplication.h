#pragma once

#include <memory>

#include "engine/platform/Application.h"

namespace host {

// What the host starts when no game has registered an application factory: a coloured scene
// whose marker jumps to each touch and follows drags, and which fades to the next colour on
// the back key. It lets the window, input, scripts and screenshots be tried without the game.
std::unique_ptr<eng::Application> makeDemoApplication();

}  // namespace host
