#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/Renderer.h"

// The inner loops of the compositor: reading texels along a span and blending a span of
// premultiplied pixels into a target row.
namespace eng::span {

// Where a span reads its texels: premultiplied RGBA8 rows and the texel indices a sample may touch
// (inclusive), so that filtering at the edge of a texture rectangle repeats its edge texels.
struct TexelSource {
    const uint8_t* pixels = nullptr;
    size_t stride = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The same texels as row pairs (see RowPairs.h), for the kernels that read them; may be null.
    const uint8_t* rowPairs = nullptr;
    size_t rowPairStride = 0;

    const uint8_t* texel(int x, int y) const {
        return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    }
};

// Sample position of the first pixel and the step per pixel, 16.16 fixed point, texel centres at .5.
struct Step {
    int32_t u = 0, v = 0, du = 0, dv = 0;
    Step advanced(int pixels) const { return {u + du * pixels, v + dv * pixels, du, dv}; }
};

struct Blend {
    BlendFunc func;
    // The premultiplied colour that modulates every source pixel: tint times opacity, opacity.
    uint8_t color[4] = {255, 255, 255, 255};

    bool modulates() const {
        return color[0] != 255 || color[1] != 255 || color[2] != 255 || color[3] != 255;
    }
    // A fully transparent source pixel leaves the target as it is.
    bool transparentIsNoOp() const {
        return func.dst == BlendFactor::ONE || func.dst == BlendFactor::ONE_MINUS_SRC_ALPHA ||
               func.dst == BlendFactor::ONE_MINUS_SRC_COLOR;
    }
};

void sampleNearest(const TexelSource& source, Step step, int count, uint8_t* out);
// Samples and blends.
void drawNearestSpan(uint8_t* dst, const TexelSource& source, Step step, int count, const Blend& blend);
// Every sample's four neighbours must lie inside the source's index range.
void sampleBilinear(const TexelSource& source, Step step, int count, uint8_t* out);
// Samples and blends in one pass, under the same condition as sampleBilinear.
void drawBilinearSpan(uint8_t* dst, const TexelSource& source, Step step, int count, const Blend& blend);
// Clamps the neighbours to the index range; for the samples near the edges.
void sampleBilinearClamped(const TexelSource& source, Step step, int count, uint8_t* out);
// A wide kernel for the bilinear over-blended spans of one source under one blend, chosen once for
// all the spans of a quad. No kernel where none can draw them; `clamps` where it also takes
// samples near the edges (at no extra cost).
struct WideBilinear {
    using Kernel = void (*)(uint8_t* dst, const TexelSource& source, Step step, int count,
                            const uint8_t* foldedColor, bool clamped);
    Kernel kernel = nullptr;
    bool foldsColor = false;
    bool clamps = false;

    void draw(uint8_t* dst, const TexelSource& source, Step step, int count, const Blend& blend,
              bool clamped) const {
        kernel(dst, source, step, count, foldsColor ? blend.color : nullptr, clamped);
    }
};
WideBilinear chooseWideBilinear(const TexelSource& source, const Blend& blend);
// Samples with clamping and blends.
void drawBilinearClampedSpan(uint8_t* dst, const TexelSource& source, Step step, int count,
                             const Blend& blend);

// dst = src * color, blended into dst by the blend function.
void blendSpan(uint8_t* dst, const uint8_t* src, int count, const Blend& blend);
// The blend's colour itself as the source of every pixel.
void blendSolidSpan(uint8_t* dst, int count, const Blend& blend);

}  // namespace eng::span
