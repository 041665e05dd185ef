#pragma once

#include <functional>

namespace eng {

class Application;

// How the host learns which application to start: the game registers a factory while its
// library is loaded (a namespace-scope initialiser), and the host calls it once at start-up.
using ApplicationFactory = std::function<Application*()>;

// Replaces any earlier factory.
void setApplicationFactory(ApplicationFactory factory);
// Empty when no game has registered one.
const ApplicationFactory& getApplicationFactory();

}  // namespace eng
