#pragma once

#include "engine/base/Ref.h"

// The factory body every class registered with RuntimeFactory shares: a new T whose init has
// run, handed to the autorelease pool, or null when init fails. The object travels as an
// eng::Ref* inside the untyped pointer, so that readers can cast it back to the kind they expect
// (Effect, OperateLogic) with a checked cast.
template <typename T>
void* createRuntimeObject() {
    return static_cast<eng::Ref*>(eng::create<T>());
}

// Turns what RuntimeFactory::getRuntimeByName gave back into a T, or null when it is not one.
template <typename T>
T* runtimeObjectAs(void* made) {
    return made ? dynamic_cast<T*>(static_cast<eng::Ref*>(made)) : nullptr;
}
