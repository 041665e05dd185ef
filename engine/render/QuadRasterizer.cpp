#include "engine/render/QuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/image/PixelMath.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr int64_t kFixedOne = 1 << 16;
constexpr int64_t kFixedHalf = kFixedOne / 2;
// Steps beyond this would overflow the kernels' 32-bit stepping; such a quad covers at most a pixel.
constexpr int64_t kMaxFixedStep = int64_t{1} << 30;
// Texels of room around the visible hull beyond the fixed-point drift, for rounding in floating point.
constexpr double kHullSlack = 1.0 / 64;

// Rounds half away from zero, as llround does, without a library call on every row; absurd values
// saturate instead of overflowing.
int64_t toFixed(double value) {
    constexpr double kLimit = 0x1p62;
    const double scaled = value * static_cast<double>(kFixedOne);
    if (!(std::abs(scaled) < kLimit)) return scaled > 0 ? int64_t{1} << 62 : -(int64_t{1} << 62);
    const auto whole = static_cast<int64_t>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// The pixels k of a span with lo <= start + k * step < hi form one run; narrows [first, last) to it.
void narrowToRange(int64_t start, int64_t step, const FixedRange& range, int64_t& first, int64_t& last) {
    if (step == 0) {
        if (start < range.lo || start >= range.hi) last = first;
        return;
    }
    int64_t from, to;
    if (step > 0) {
        from = ceilDiv(range.lo - start, step);
        to = ceilDiv(range.hi - start, step);
    } else {
        from = floorDiv(start - range.hi, -step) + 1;
        to = floorDiv(start - range.lo, -step) + 1;
    }
    first = std::max(first, from);
    last = std::min(last, to);
}

// Node space -> source space: texel coordinates for a textured quad (the rectangle's top row at
// node y = height, as node y points up), node coordinates for a solid one.
AffineTransform nodeToSource(const QuadCommand& quad) {
    if (!quad.texture) return AffineTransform::identity();
    const Rect& r = quad.textureRect;
    const float sx = r.size.width / quad.size.width, sy = r.size.height / quad.size.height;
    AffineTransform t;
    t.a = quad.flipX ? -sx : sx;
    t.tx = quad.flipX ? r.getMaxX() : r.getMinX();
    t.d = quad.flipY ? sy : -sy;
    t.ty = quad.flipY ? r.getMinY() : r.getMaxY();
    return t;
}

FixedRange rangeOf(double lo, double hi) {
    return {toFixed(lo), toFixed(hi)};
}

FixedRange intersect(const FixedRange& a, const FixedRange& b) {
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

bool isFinite(const PixelToSource& m) {
    return std::isfinite(m.ua) && std::isfinite(m.uc) && std::isfinite(m.ut) && std::isfinite(m.va) &&
           std::isfinite(m.vc) && std::isfinite(m.vt);
}

PixelBox pixelBounds(const QuadCommand& quad, const AffineTransform& nodeToPixel) {
    const Rect box = nodeToPixel.apply(Rect{0, 0, quad.size.width, quad.size.height});
    if (!std::isfinite(box.getMinX()) || !std::isfinite(box.getMaxX()) || !std::isfinite(box.getMinY()) ||
        !std::isfinite(box.getMaxY())) {
        return {};
    }
    const auto toPixel = [](float v) {
        return static_cast<int>(std::clamp(static_cast<double>(v), -1.0e9, 1.0e9));
    };
    return {toPixel(std::floor(box.getMinX())), toPixel(std::floor(box.getMinY())),
            toPixel(std::ceil(box.getMaxX())), toPixel(std::ceil(box.getMaxY()))};
}

span::Blend blendFor(const QuadCommand& quad) {
    span::Blend blend;
    blend.func = quad.blend;
    const uint8_t a = quad.color.a;
    blend.color[0] = mulDiv255(quad.color.r, a);
    blend.color[1] = mulDiv255(quad.color.g, a);
    blend.color[2] = mulDiv255(quad.color.b, a);
    blend.color[3] = a;
    return blend;
}

}  // namespace

RowEdges::RowEdges(double far) {
    at.fill(far);
}

// A line beyond the slots is left out: the pixels it would cut off stay, which is safe.
void RowEdges::add(double atRow0, double slope) {
    if (count == kSlots) return;
    at[count] = atRow0;
    perRow[count] = slope;
    ++count;
}

// Two running bounds, over even and odd slots, halve the chain of dependent steps.
static_assert(RowEdges::kSlots % 2 == 0);
template <typename Pick>
double RowEdges::extreme(int y, double bound, Pick pick) const {
    double even = bound, odd = bound;
    for (size_t i = 0; i < kSlots; i += 2) {
        even = pick(even, at[i] + perRow[i] * y);
        odd = pick(odd, at[i + 1] + perRow[i + 1] * y);
    }
    return pick(even, odd);
}

double RowEdges::leftmost(int y, double bound) const {
    return extreme(y, bound, [](double a, double b) { return std::min(a, b); });
}

double RowEdges::rightmost(int y, double bound) const {
    return extreme(y, bound, [](double a, double b) { return std::max(a, b); });
}

bool QuadRasterizer::setUpSource(const QuadCommand& quad) {
    const Texture& texture = *quad.texture;
    const Surface& surface = texture.getSurface();
    const Rect& r = quad.textureRect;
    const double x0 = std::max(0.0, static_cast<double>(r.getMinX()));
    const double y0 = std::max(0.0, static_cast<double>(r.getMinY()));
    const double x1 = std::min(static_cast<double>(surface.width), static_cast<double>(r.getMaxX()));
    const double y1 = std::min(static_cast<double>(surface.height), static_cast<double>(r.getMaxY()));
    if (!(x1 > x0 && y1 > y0)) return false;
    drawn_[0] = rangeOf(x0, x1);
    drawn_[1] = rangeOf(y0, y1);
    source_.pixels = surface.pixels.data();
    source_.stride = surface.stride();
    source_.minX = static_cast<int>(std::floor(x0));
    source_.maxX = static_cast<int>(std::ceil(x1)) - 1;
    source_.minY = static_cast<int>(std::floor(y0));
    source_.maxY = static_cast<int>(std::ceil(y1)) - 1;
    bilinear_ = texture.getFilter() == Texture::Filter::LINEAR;
    const RowPairs* pairs = bilinear_ ? texture.getRowPairs() : nullptr;
    source_.rowPairs = pairs ? pairs->bytes.data() : nullptr;
    source_.rowPairStride = pairs ? pairs->stride : 0;
    coversTarget_ =
        texture.isOpaque() && !blend_.modulates() && blend_.func == BlendFunc::ALPHA_PREMULTIPLIED;
    const span::TexelSource& s = source_;
    interior_[0] = {(int64_t{s.minX} << 16) + kFixedHalf, (int64_t{s.maxX} << 16) + kFixedHalf};
    interior_[1] = {(int64_t{s.minY} << 16) + kFixedHalf, (int64_t{s.maxY} << 16) + kFixedHalf};
    if (!blend_.transparentIsNoOp()) return true;
    const PixelBox& v = texture.getVisibleBounds();
    if (v.isEmpty()) return false;
    // A bilinear sample reaches half a texel beyond the visible texels.
    const int64_t reach = bilinear_ ? kFixedHalf : 0;
    drawn_[0] = intersect(drawn_[0], {(int64_t{v.x0} << 16) - reach, (int64_t{v.x1} << 16) + reach});
    drawn_[1] = intersect(drawn_[1], {(int64_t{v.y0} << 16) - reach, (int64_t{v.y1} << 16) + reach});
    return true;
}

bool QuadRasterizer::prepare(const Surface& target, const PixelBox& clip, const QuadCommand& quad,
                             const AffineTransform& worldToPixel) {
    if (!(quad.size.width > 0 && quad.size.height > 0)) return false;
    blend_ = blendFor(quad);
    const bool invisible = quad.color.a == 0 && blend_.transparentIsNoOp();
    if (invisible) return false;
    const AffineTransform nodeToPixel = worldToPixel * quad.transform;
    const double det = static_cast<double>(nodeToPixel.a) * nodeToPixel.d -
                       static_cast<double>(nodeToPixel.b) * nodeToPixel.c;
    if (det == 0 || !std::isfinite(det)) return false;
    box_ = pixelBounds(quad, nodeToPixel).intersection(clip).intersection(target.bounds());
    if (box_.isEmpty()) return false;

    textured_ = quad.texture != nullptr;
    if (textured_) {
        if (!setUpSource(quad)) return false;
    } else {
        drawn_[0] = rangeOf(0, quad.size.width);
        drawn_[1] = rangeOf(0, quad.size.height);
    }
    const AffineTransform m = nodeToSource(quad) * nodeToPixel.inverse();
    map_ = {m.a, m.c, m.tx, m.b, m.d, m.ty};
    if (!isFinite(map_)) return false;
    du_ = toFixed(map_.ua);
    dv_ = toFixed(map_.va);
    if (std::abs(du_) >= kMaxFixedStep || std::abs(dv_) >= kMaxFixedStep) return false;
    hullLeft_ = RowEdges(-kFar);
    hullRight_ = RowEdges(kFar);
    if (textured_ && blend_.transparentIsNoOp()) setUpHullCuts(quad.texture->getVisibleHull());
    wide_ = textured_ && bilinear_ ? span::chooseWideBilinear(source_, blend_) : span::WideBilinear{};
    return true;
}

// A side nx * u + ny * v <= h moved to pixel space, where the sample of pixel (x, y) is taken at its
// centre: a * x + b * y <= c. A bilinear sample reads the texels within half a texel of it along
// each axis, so up to (|nx| + |ny|) / 2 along the side's normal. A sample stepped in fixed point lies
// up to 2^-17 texel per axis and pixel stepped away from its exact place: under 2^-16 along the normal.
void QuadRasterizer::setUpHullCuts(const VisibleHull& hull) {
    const double drift = (box_.x1 - box_.x0 + 1.0) / kFixedOne + kHullSlack;
    for (const VisibleHull::Side& side : hull.sides()) {
        const double reach = bilinear_ ? 0.5 * (std::abs(side.nx) + std::abs(side.ny)) : 0.0;
        const double a = side.nx * map_.ua + side.ny * map_.va;
        const double b = side.nx * map_.uc + side.ny * map_.vc;
        const double c = side.h + reach + drift - side.nx * map_.ut - side.ny * map_.vt - 0.5 * (a + b);
        // A side along the rows would keep or drop whole rows; keeping them all is safe.
        if (a == 0) continue;
        const double atRow0 = c / a - box_.x0, slope = -b / a;
        if (!std::isfinite(atRow0) || !std::isfinite(slope)) continue;
        (a > 0 ? hullRight_ : hullLeft_).add(atRow0, slope);
    }
}

bool QuadRasterizer::isInterior(const int64_t start[2], int64_t pixel) const {
    const int64_t u = start[0] + pixel * du_, v = start[1] + pixel * dv_;
    return interior_[0].lo <= u && u < interior_[0].hi && interior_[1].lo <= v && v < interior_[1].hi;
}

// The samples that need clamping lie at the ends of a span, as a rule a pixel or two: stepping
// over them costs less than dividing. A span crosses the rectangle of interior samples once, so
// its interior samples are all those between its first and last.
void QuadRasterizer::drawBilinearSpan(uint8_t* dst, int64_t start[2], int64_t count) const {
    const span::Step step{static_cast<int32_t>(start[0]), static_cast<int32_t>(start[1]),
                          static_cast<int32_t>(du_), static_cast<int32_t>(dv_)};
    const int pixels = static_cast<int>(count);
    const bool interior = isInterior(start, 0) && isInterior(start, count - 1);
    if (wide_.kernel && (interior || wide_.clamps)) {
        return wide_.draw(dst, source_, step, pixels, blend_, !interior);
    }
    if (interior) return span::drawBilinearSpan(dst, source_, step, pixels, blend_);
    int64_t first = 0, last = count;
    while (first < last && !isInterior(start, first)) ++first;
    while (last > first && !isInterior(start, last - 1)) --last;
    if (first >= last) first = last = count;
    const int firstPixel = static_cast<int>(first), lastPixel = static_cast<int>(last);
    if (firstPixel > 0) span::drawBilinearClampedSpan(dst, source_, step, firstPixel, blend_);
    if (lastPixel > firstPixel) {
        span::drawBilinearSpan(dst + first * 4, source_, step.advanced(firstPixel), lastPixel - firstPixel,
                               blend_);
    }
    if (lastPixel < pixels) {
        span::drawBilinearClampedSpan(dst + last * 4, source_, step.advanced(lastPixel), pixels - lastPixel,
                                      blend_);
    }
}

// Texels that land one to one on pixels need no sampling: nearest with a unit step, or bilinear
// exactly on texel centres.
bool QuadRasterizer::readsTexelsDirectly(const int64_t start[2]) const {
    if (du_ != kFixedOne || dv_ != 0) return false;
    if (!bilinear_) return true;
    return (start[0] & (kFixedOne - 1)) == kFixedHalf && (start[1] & (kFixedOne - 1)) == kFixedHalf;
}

void QuadRasterizer::drawTexturedSpan(uint8_t* dst, int64_t start[2], int64_t count) const {
    if (readsTexelsDirectly(start)) {
        const uint8_t* texels =
            source_.texel(static_cast<int>(start[0] >> 16), static_cast<int>(start[1] >> 16));
        if (coversTarget_) {
            std::memcpy(dst, texels, static_cast<size_t>(count) * 4);
        } else {
            span::blendSpan(dst, texels, static_cast<int>(count), blend_);
        }
    } else if (bilinear_) {
        drawBilinearSpan(dst, start, count);
    } else {
        const span::Step step{static_cast<int32_t>(start[0]), static_cast<int32_t>(start[1]),
                              static_cast<int32_t>(du_), static_cast<int32_t>(dv_)};
        span::drawNearestSpan(dst, source_, step, static_cast<int>(count), blend_);
    }
}

// The pixels of one row that the quad covers (and can change), and the source position of the first.
struct QuadRasterizer::RowSpan {
    int64_t first = 0, last = 0;
    int64_t start[2] = {0, 0};
};

QuadRasterizer::RowSpan QuadRasterizer::spanOfRow(int y) const {
    const double cx = box_.x0 + 0.5, cy = y + 0.5;
    RowSpan span;
    const int64_t u = toFixed(map_.ua * cx + map_.uc * cy + map_.ut);
    const int64_t v = toFixed(map_.va * cx + map_.vc * cy + map_.vt);
    span.last = box_.x1 - box_.x0;
    narrowToRange(u, du_, drawn_[0], span.first, span.last);
    narrowToRange(v, dv_, drawn_[1], span.first, span.last);
    cutToHull(y, span);
    span.start[0] = u;
    span.start[1] = v;
    return span;
}

void QuadRasterizer::cutToHull(int y, RowSpan& span) const {
    if (hullLeft_.count + hullRight_.count == 0) return;
    // Clamped to the span's reach, the ends convert to whole pixels by truncating non-negative values.
    const double width = box_.x1 - box_.x0;
    const double left = std::min(hullLeft_.rightmost(y, 0.0), width);
    const double right = std::max(hullRight_.leftmost(y, width), -1.0);
    span.first = std::max(span.first, static_cast<int64_t>(width) - static_cast<int64_t>(width - left));
    span.last = std::min(span.last, static_cast<int64_t>(right + 1));
}

void QuadRasterizer::drawSpan(Surface& target, int y, const RowSpan& span) const {
    uint8_t* dst = target.row(y) + (box_.x0 + span.first) * 4;
    const int64_t count = span.last - span.first;
    if (!textured_) {
        span::blendSolidSpan(dst, static_cast<int>(count), blend_);
        return;
    }
    int64_t start[2] = {span.start[0] + span.first * du_, span.start[1] + span.first * dv_};
    drawTexturedSpan(dst, start, count);
}

// The spans of a few rows are worked out before any is drawn: one row's span does not depend on
// another's, so the processor finds them side by side instead of waiting on each in turn between
// the long runs of drawing.
void QuadRasterizer::drawRows(Surface& target, int y0, int y1) const {
    constexpr int kRowsAhead = 16;
    RowSpan spans[kRowsAhead];
    const int end = std::min(y1, box_.y1);
    for (int y = std::max(y0, box_.y0); y < end; y += kRowsAhead) {
        const int rows = std::min(kRowsAhead, end - y);
        for (int i = 0; i < rows; ++i) spans[i] = spanOfRow(y + i);
        for (int i = 0; i < rows; ++i) {
            if (spans[i].first < spans[i].last) drawSpan(target, y + i, spans[i]);
        }
    }
}

}  // namespace eng
