#pragma once

#include <cstdint>

#include "engine/render/SpanKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define ENG_SPAN_WIDE 1
#endif

// The commonest span of all, bilinear samples blended premultiplied-over, in the wide vector units
// of x86 processors. Each is compiled for its instruction set and only called when the processor
// has it (see VectorLevel.h); they give the same pixels as the baseline kernels.
//
// A colour below full opacity may be folded in. Unclamped, all four texels of every sample lie
// inside the source's index range; clamped, the range must be two texels or more each way.
namespace eng::span {

#ifdef ENG_SPAN_WIDE
namespace avx2 {
void drawBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                      const uint8_t* foldedColor, bool clamped);
}
namespace avx512 {
// Reads the source's row pairs, which must be there.
void drawRowPairBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                             const uint8_t* foldedColor, bool clamped);
}  // namespace avx512
#endif

}  // namespace eng::span
