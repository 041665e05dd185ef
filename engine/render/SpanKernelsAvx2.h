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

// Bilinear samples blended premultiplied-over, eight at a time, with a colour below full opacity
// folded in. Unclamped, all four texels of every sample lie inside the source's index range;
// clamped, the range must be two texels or more each way.
void drawBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                      const uint8_t* foldedColor, bool clamped);
#endif

}  // namespace eng::span::avx2
