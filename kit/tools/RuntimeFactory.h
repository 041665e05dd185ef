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

// One class's registration with RuntimeFactory. Each registered class keeps the one made for it
// in its static `…gd` member (`static CreateDynamic* Logic_3gd;`); registerRuntimeClass makes it.
class CreateDynamic {
public:
    CreateDynamic(const std::string& name, const RuntimeFactory::Factory& factory) : name_(name) {
        RuntimeFactory::getInstance()->registRuntime(name, factory);
    }
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

// Registers T (which offers `static void* createRuntime()`) under `name`, keeping the
// registration in `slot`, T's static `…gd` member. Registration functions called at start-up use
// it, never a load-time initialiser: a class in an archive that nothing names would be dropped by
// the linker without a word. A second call for the same slot changes nothing; the registration
// lives for the whole process.
template <class T>
void registerRuntimeClass(CreateDynamic*& slot, const std::string& name) {
    if (!slot) slot = new CreateDynamic(name, T::createRuntime);
}
