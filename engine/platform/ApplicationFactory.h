#pragma once

#include <functional>
#include <utility>

namespace eng {

class Application;

// How the host learns which application to start: the game registers a factory while its
// library is loaded (a namespace-scope initialiser), and the host calls it once at start-up.
using ApplicationFactory = std::function<Application*()>;

// Replaces any earlier factory.
void setApplicationFactory(ApplicationFactory factory);
// Empty when no game has registered one.
const ApplicationFactory& getApplicationFactory();

// Registers a factory when it is constructed, for a namespace-scope object in the game:
//   const eng::ApplicationRegistration registration([] { return new AppDelegate; });
class ApplicationRegistration {
public:
    explicit ApplicationRegistration(ApplicationFactory factory) {
        setApplicationFactory(std::move(factory));
    }
};

}  // namespace eng
