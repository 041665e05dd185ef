#include "engine/platform/ApplicationFactory.h"

namespace eng {
namespace {

// A function-local static, so that registrations made from other files' initialisers find
// it constructed whatever the order of initialisation.
ApplicationFactory& slot() {
    static ApplicationFactory factory;
    return factory;
}

}  // namespace

void setApplicationFactory(ApplicationFactory factory) {
    slot() = std::move(factory);
}

const ApplicationFactory& getApplicationFactory() {
    return slot();
}

}  // namespace eng
