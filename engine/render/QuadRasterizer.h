#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"
#include "engine/render/SpanKernels.h"

namespace eng {

// Half-open range of source coordinates in 16.16 fixed point.
struct FixedRange {
    int64_t lo = 0, hi = 0;
};

// Source coordinates of a pixel centre (x, y): u = ua * x + uc * y + ut, v likewise.
struct PixelToSource {
    double ua, uc, ut, va, vc, vt;
};

// One quad made ready to composite into a target, touching only the pixels inside a clip. A pixel
// belongs to the quad when its centre does; its colour is sampled at that centre. Its rows may be
// drawn in several bands, in any order, with the same pixels as one pass gives.
class QuadRasterizer {
public:
    // False when the quad changes no pixel.
    bool prepare(const Surface& target, const PixelBox& clip, const QuadCommand& quad,
                 const AffineTransform& worldToPixel);
    // The rows the quad may change, y0 .. y1 - 1.
    int firstRow() const { return box_.y0; }
    int endRow() const { return box_.y1; }
    void drawRows(Surface& target, int y0, int y1) const;

private:
    struct RowSpan;

    bool setUpSource(const QuadCommand& quad);
    RowSpan spanOfRow(int y) const;
    void drawSpan(Surface& target, int y, const RowSpan& span) const;
    void drawTexturedSpan(uint8_t* dst, int64_t start[2], int64_t count) const;
    void drawBilinearSpan(uint8_t* dst, int64_t start[2], int64_t count) const;
    // Whether the sample `pixel` pixels into a span starting at `start` needs no clamping.
    bool isInterior(const int64_t start[2], int64_t pixel) const;
    bool readsTexelsDirectly(const int64_t start[2]) const;

    PixelToSource map_{};
    int64_t du_ = 0, dv_ = 0;
    // Samples inside the quad; when transparent texels change nothing, only those that can
    // read a texel that is not fully transparent.
    FixedRange drawn_[2];
    FixedRange interior_[2];  // bilinear samples whose four texels need no clamping
    bool textured_ = false;
    bool bilinear_ = false;
    // An opaque texture drawn over, untinted and unfaded, hides what lies below it.
    bool coversTarget_ = false;
    span::TexelSource source_;
    span::Blend blend_;
    PixelBox box_;
};

}  // namespace eng
