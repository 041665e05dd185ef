/*
 * Detects the processor's widest usable vector level once and keeps a separate, adjustable level
 * that starts there and is what the kernels are told to use.
 */
#include "engine/render/VectorLevel.h"

#include <algorithm>

namespace eng::span {
namespace {

VectorLevel detectVectorLevel() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return VectorLevel::AVX512;
    if (__builtin_cpu_supports("avx2")) return VectorLevel::AVX2;
#endif
    return VectorLevel::BASELINE;
}

VectorLevel& currentLevel() {
    static VectorLevel level = supportedVectorLevel();
    return level;
}

}  // namespace

VectorLevel supportedVectorLevel() {
    static const VectorLevel supported = detectVectorLevel();
    return supported;
}

VectorLevel vectorLevel() {
    return currentLevel();
}

VectorLevel limitVectorLevel(VectorLevel level) {
    // Relies on the levels being declared from narrowest to widest. The cap is the supported
    // level, not the current one, so a later call can raise it again.
    currentLevel() = std::min(level, supportedVectorLevel());
    return currentLevel();
}

}  // namespace eng::span
