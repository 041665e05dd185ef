#pragma once

#include <cstdint>

#include "engine/render/SpanKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define ENG_SPAN_AVX2 1
#endif

namespace eng::span::avx2 {

#ifdef ENG_SPAN_AVX2
inline bool isAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

// Bilinear samples (all four texels inside the source's index range) blended premultiplied-over,
// eight at a time; a colour below full opacity is folded in.
void drawBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                      const uint8_t* foldedColor);
#endif

}  // namespace eng::span::avx2
