#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "kit/util/SingleTon.h"

// Makes objects by class name, so that tool tables can name their effects and logics. The
// objects come back untyped; callers cast them to the base they expect.
class RuntimeFactory : public SingleTon<RuntimeFactory> {
public:
    using Factory = std::function<void*()>;

    // A name already registered keeps its first factory.
    void registRuntime(const std::string& name, const Factory& factory);
    // A new object of the class registered under `name`, or null when there is none.
    void* getRuntimeByName(const std::string& name) const;

private:
    friend class SingleTon<RuntimeFactory>;
    RuntimeFactory() = default;

    std::unordered_map<std::string, Factory> factories_;
};

// Registers a class when it is constructed; each registered class keeps one as a static member
// so that the registration runs when the program loads.
class CreateDynamic {
public:
    CreateDynamic(const std::string& name, const RuntimeFactory::Factory& factory) {
        RuntimeFactory::getInstance()->registRuntime(name, factory);
    }
};

// Fills a class's registration slot on the first call; later calls change nothing.
template <class T>
void registerRuntimeClass(CreateDynamic*& slot, const std::string& name) {
    if (!slot) slot = new CreateDynamic(name, T::createRuntime);
}
