#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A fuzz target is one function of the input bytes, registered under its name. Each fuzz program
// links one target (libFuzzer calls it); the replay test of the default build links them all and
// feeds each the kept inputs of tests/data/fuzz/<name>/.
namespace fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

bool registerTarget(const char* name, Target target);
const std::map<std::string, Target>& targets();

}  // namespace fuzz

#define LUMARELLE_FUZZ_TARGET(name)                                                                     \
    static void fuzzOne_##name(const uint8_t* data, size_t size);                                       \
    [[maybe_unused]] static const bool registered_##name = fuzz::registerTarget(#name, fuzzOne_##name); \
    static void fuzzOne_##name(const uint8_t* data, size_t size)
