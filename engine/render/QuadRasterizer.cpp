#include "engine/render/QuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/PixelMath.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr int64_t kFixedOne = 1 << 16;
constexpr int64_t kFixedHalf = kFixedOne / 2;
// Steps beyond this would overflow the kernels' 32-bit stepping; such a quad covers at most a pixel.
constexpr int64_t kMaxFixedStep = int64_t{1} << 30;

int64_t toFixed(double value) {
    return static_cast<int64_t>(std::llround(value * static_cast<double>(kFixedOne)));
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// Half-open range of source coordinates in 16.16 fixed point.
struct FixedRange {
    int64_t lo = 0, hi = 0;
};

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

// Source coordinates of a pixel centre (x, y): u = ua * x + uc * y + ut, v likewise.
struct PixelToSource {
    double ua, uc, ut, va, vc, vt;
};

struct Plan {
    PixelToSource map{};
    int64_t du = 0, dv = 0;
    // Samples inside the quad; when transparent texels change nothing, only those that can
    // read a texel that is not fully transparent.
    FixedRange drawn[2];
    FixedRange interior[2];  // bilinear samples whose four texels need no clamping
    bool textured = false;
    bool bilinear = false;
    // An opaque texture drawn over, untinted and unfaded, hides what lies below it.
    bool coversTarget = false;
    span::TexelSource source;
    span::Blend blend;
    PixelBox box;
};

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

// The texture rectangle cut to the texture; false when nothing of it is left.
bool setUpSource(const QuadCommand& quad, Plan& plan) {
    const Texture& texture = *quad.texture;
    const Surface& surface = texture.getSurface();
    const Rect& r = quad.textureRect;
    const double x0 = std::max(0.0, static_cast<double>(r.getMinX()));
    const double y0 = std::max(0.0, static_cast<double>(r.getMinY()));
    const double x1 = std::min(static_cast<double>(surface.width), static_cast<double>(r.getMaxX()));
    const double y1 = std::min(static_cast<double>(surface.height), static_cast<double>(r.getMaxY()));
    if (!(x1 > x0 && y1 > y0)) return false;
    plan.drawn[0] = rangeOf(x0, x1);
    plan.drawn[1] = rangeOf(y0, y1);
    plan.source.pixels = surface.pixels.data();
    plan.source.stride = surface.stride();
    plan.source.minX = static_cast<int>(std::floor(x0));
    plan.source.maxX = static_cast<int>(std::ceil(x1)) - 1;
    plan.source.minY = static_cast<int>(std::floor(y0));
    plan.source.maxY = static_cast<int>(std::ceil(y1)) - 1;
    plan.bilinear = texture.getFilter() == Texture::Filter::LINEAR;
    plan.coversTarget =
        texture.isOpaque() && !plan.blend.modulates() && plan.blend.func == BlendFunc::ALPHA_PREMULTIPLIED;
    const span::TexelSource& s = plan.source;
    plan.interior[0] = {(int64_t{s.minX} << 16) + kFixedHalf, (int64_t{s.maxX} << 16) + kFixedHalf};
    plan.interior[1] = {(int64_t{s.minY} << 16) + kFixedHalf, (int64_t{s.maxY} << 16) + kFixedHalf};
    if (!plan.blend.transparentIsNoOp()) return true;
    const PixelBox& v = texture.getVisibleBounds();
    if (v.isEmpty()) return false;
    // A bilinear sample reaches half a texel beyond the visible texels.
    const int64_t reach = plan.bilinear ? kFixedHalf : 0;
    plan.drawn[0] = intersect(plan.drawn[0], {(int64_t{v.x0} << 16) - reach, (int64_t{v.x1} << 16) + reach});
    plan.drawn[1] = intersect(plan.drawn[1], {(int64_t{v.y0} << 16) - reach, (int64_t{v.y1} << 16) + reach});
    return true;
}

bool makePlan(const Surface& target, const PixelBox& clip, const QuadCommand& quad,
              const AffineTransform& worldToPixel, Plan& plan) {
    if (!(quad.size.width > 0 && quad.size.height > 0)) return false;
    plan.blend = blendFor(quad);
    const bool invisible = quad.color.a == 0 && plan.blend.transparentIsNoOp();
    if (invisible) return false;
    const AffineTransform nodeToPixel = worldToPixel * quad.transform;
    const double det = static_cast<double>(nodeToPixel.a) * nodeToPixel.d -
                       static_cast<double>(nodeToPixel.b) * nodeToPixel.c;
    if (det == 0 || !std::isfinite(det)) return false;
    plan.box = pixelBounds(quad, nodeToPixel).intersection(clip).intersection(target.bounds());
    if (plan.box.isEmpty()) return false;

    plan.textured = quad.texture != nullptr;
    if (plan.textured) {
        if (!setUpSource(quad, plan)) return false;
    } else {
        plan.drawn[0] = rangeOf(0, quad.size.width);
        plan.drawn[1] = rangeOf(0, quad.size.height);
    }
    const AffineTransform m = nodeToSource(quad) * nodeToPixel.inverse();
    plan.map = {m.a, m.c, m.tx, m.b, m.d, m.ty};
    if (!isFinite(plan.map)) return false;
    plan.du = toFixed(plan.map.ua);
    plan.dv = toFixed(plan.map.va);
    return std::abs(plan.du) < kMaxFixedStep && std::abs(plan.dv) < kMaxFixedStep;
}

void drawBilinearSpan(const Plan& plan, uint8_t* dst, int64_t start[2], int64_t count) {
    int64_t first = 0, last = count;
    narrowToRange(start[0], plan.du, plan.interior[0], first, last);
    narrowToRange(start[1], plan.dv, plan.interior[1], first, last);
    if (first >= last) first = last = count;
    const span::Step step{static_cast<int32_t>(start[0]), static_cast<int32_t>(start[1]),
                          static_cast<int32_t>(plan.du), static_cast<int32_t>(plan.dv)};
    const int firstPixel = static_cast<int>(first), lastPixel = static_cast<int>(last);
    span::drawBilinearClampedSpan(dst, plan.source, step, firstPixel, plan.blend);
    span::drawBilinearSpan(dst + first * 4, plan.source, step.advanced(firstPixel), lastPixel - firstPixel,
                           plan.blend);
    span::drawBilinearClampedSpan(dst + last * 4, plan.source, step.advanced(lastPixel),
                                  static_cast<int>(count) - lastPixel, plan.blend);
}

// Texels that land one to one on pixels need no sampling: nearest with a unit step, or bilinear
// exactly on texel centres.
bool readsTexelsDirectly(const Plan& plan, const int64_t start[2]) {
    if (plan.du != kFixedOne || plan.dv != 0) return false;
    if (!plan.bilinear) return true;
    return (start[0] & (kFixedOne - 1)) == kFixedHalf && (start[1] & (kFixedOne - 1)) == kFixedHalf;
}

void drawTexturedSpan(const Plan& plan, uint8_t* dst, int64_t start[2], int64_t count) {
    if (readsTexelsDirectly(plan, start)) {
        const uint8_t* texels =
            plan.source.texel(static_cast<int>(start[0] >> 16), static_cast<int>(start[1] >> 16));
        if (plan.coversTarget) {
            std::memcpy(dst, texels, static_cast<size_t>(count) * 4);
        } else {
            span::blendSpan(dst, texels, static_cast<int>(count), plan.blend);
        }
    } else if (plan.bilinear) {
        drawBilinearSpan(plan, dst, start, count);
    } else {
        const span::Step step{static_cast<int32_t>(start[0]), static_cast<int32_t>(start[1]),
                              static_cast<int32_t>(plan.du), static_cast<int32_t>(plan.dv)};
        span::drawNearestSpan(dst, plan.source, step, static_cast<int>(count), plan.blend);
    }
}

// The pixels of one row that the quad covers (and can change), and the source position of the first.
struct RowSpan {
    int64_t first = 0, last = 0;
    int64_t start[2] = {0, 0};
};

RowSpan spanOfRow(const Plan& plan, int y) {
    const double cx = plan.box.x0 + 0.5, cy = y + 0.5;
    RowSpan span;
    const int64_t u = toFixed(plan.map.ua * cx + plan.map.uc * cy + plan.map.ut);
    const int64_t v = toFixed(plan.map.va * cx + plan.map.vc * cy + plan.map.vt);
    span.last = plan.box.x1 - plan.box.x0;
    narrowToRange(u, plan.du, plan.drawn[0], span.first, span.last);
    narrowToRange(v, plan.dv, plan.drawn[1], span.first, span.last);
    span.start[0] = u;
    span.start[1] = v;
    return span;
}

void drawSpan(const Plan& plan, Surface& target, int y, const RowSpan& span) {
    uint8_t* dst = target.row(y) + (plan.box.x0 + span.first) * 4;
    const int64_t count = span.last - span.first;
    if (!plan.textured) {
        span::blendSolidSpan(dst, static_cast<int>(count), plan.blend);
        return;
    }
    int64_t start[2] = {span.start[0] + span.first * plan.du, span.start[1] + span.first * plan.dv};
    drawTexturedSpan(plan, dst, start, count);
}

}  // namespace

void rasterizeQuad(Surface& target, const PixelBox& clip, const QuadCommand& quad,
                   const AffineTransform& worldToPixel) {
    Plan plan;
    if (!makePlan(target, clip, quad, worldToPixel, plan)) return;
    for (int y = plan.box.y0; y < plan.box.y1; ++y) {
        const RowSpan span = spanOfRow(plan, y);
        if (span.first < span.last) drawSpan(plan, target, y, span);
    }
}

}  // namespace eng
