#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/VisibleHull.h"

namespace eng {

// Half-open range of source coordinates in 16.16 fixed point.
struct FixedRange {
    int64_t lo = 0, hi = 0;
};

// Source coordinates of a pixel centre (x, y): u = ua * x + uc * y + ut, v likewise.
struct PixelToSource {
    double ua, uc, ut, va, vc, vt;
};

// Lines x = at + perRow * y across the rows of a quad, x counted in pixels from its left column.
// Free slots hold a line at `far`, which bounds nothing, so that every row evaluates all slots.
struct RowEdges {
    // Of two opposite sides of a hull, one bounds the pixels on the left and the other on the right.
    static constexpr size_t kSlots = VisibleHull::kMaxSides / 2;
    std::array<double, kSlots> at{}, perRow{};
    size_t count = 0;

    explicit RowEdges(double far);
    void add(double atRow0, double slope);
    double leftmost(int y, double bound) const;
    double rightmost(int y, double bound) const;

private:
    template <typename Pick>
    double extreme(int y, double bound, Pick pick) const;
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
    void setUpHullCuts(const VisibleHull& hull);
    RowSpan spanOfRow(int y) const;
    void cutToHull(int y, RowSpan& span) const;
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
    // Pixels right of every line in hullLeft_ and left of every line in hullRight_ may sample
    // a texel that is not fully transparent.
    static constexpr double kFar = std::numeric_limits<double>::infinity();
    RowEdges hullLeft_{-kFar}, hullRight_{kFar};
    bool textured_ = false;
    bool bilinear_ = false;
    // An opaque texture drawn over, untinted and unfaded, hides what lies below it.
    bool coversTarget_ = false;
    span::TexelSource source_;
    span::Blend blend_;
    span::WideBilinear wide_;
    PixelBox box_;
};

}  // namespace eng
