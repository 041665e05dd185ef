/*
 * Maps names to factory functions; a lookup runs the factory it finds and returns its result
 * untyped.
 */
#include "kit/tools/RuntimeFactory.h"

#include "engine/base/Log.h"

void RuntimeFactory::registRuntime(const std::string& name, const Factory& factory) {
    // Calling an empty std::function throws, so it is turned away here and not at lookup.
    if (!factory) {
        eng::log("RuntimeFactory: empty factory for %s ignored", name.c_str());
        return;
    }
    factories_.emplace(name, factory);
}

void* RuntimeFactory::getRuntimeByName(const std::string& name) const {
    const auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second();
}
