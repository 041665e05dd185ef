/*
 * Stamps a target picture into a canvas's pixels on the CPU, seen through a brush picture. Both
 * paint calls go through canPaint, then hand each point to stamp, which works out the brush's
 * pixel rectangle on the canvas and clips it. stampRow gathers the source pixels that sourcePixel
 * makes and blends them with the function getBlendFunc picks. Target and brush must both be loaded
 * before a stamp changes anything. The target's place depends on the picture sizes and not on the
 * point, so separate strokes uncover parts of one fixed picture.
 */
#include "kit/paint/Scribble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpanKernels.h"
#include "engine/render/TextureCache.h"

namespace {

using eng::BlendFactor;

eng::Texture* loadPicture(const std::string& path, const char* role) {
    eng::Texture* texture = path.empty() ? nullptr : eng::TextureCache::getInstance().addImage(path);
    if (!texture) eng::log("Scribble: the %s picture \"%s\" cannot be loaded", role, path.c_str());
    return texture;
}

bool isKnownBrushType(int type) {
    return type == Scribble::BRUSH_REVEAL || type == Scribble::BRUSH_BLEND || type == Scribble::BRUSH_ERASE;
}

// With value 1, a texel of alpha 128 weighs about 0.5, or a full 1 when solid. The result is not
// limited here; sourcePixel clamps the product of the two weights.
float weightOf(uint8_t alpha, bool solid, float value) {
    if (solid) return alpha > 0 ? value : 0.0f;
    return alpha / 255.0f * value;
}

// Clamped before the cast, since a float outside 0 .. 255 would not fit the channel. 63.75 becomes
// 64.
uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

void Scribble::setTarget(const std::string& path) {
    target_ = loadPicture(path, "target");
}

void Scribble::setBrush(const std::string& path, BrushType type, float scale) {
    // The enum has a gap at 1, so a number cast to BrushType may be none of the three.
    if (!isKnownBrushType(type)) {
        eng::log("Scribble: unknown brush type %d for \"%s\"; no brush", static_cast<int>(type),
                 path.c_str());
        brush_ = nullptr;
        return;
    }
    // sourcePixel divides by the scale, so zero must not get through. On this path the earlier
    // type and scale stay, but without a brush canPaint stops every stamp.
    if (scale <= 0) {
        eng::log("Scribble: brush scale %f for \"%s\" is not positive; no brush", scale, path.c_str());
        brush_ = nullptr;
        return;
    }
    brush_ = loadPicture(path, "brush");
    brushType_ = type;
    brushScale_ = scale;
}

void Scribble::setBrushSolid(bool solid, float value) {
    brushSolidity_ = {solid, value};
}

void Scribble::setTargetSolid(bool solid, float value) {
    targetSolidity_ = {solid, value};
}

// Reveal without a solid target replaces the canvas pixel, so where stamps overlap the last one
// wins. With a solid target, what lies beneath shows through by one minus the source alpha. Erase
// ignores the source colour: a source alpha of 64 leaves about a quarter of the canvas pixel, and
// a second such stamp a quarter of that.
eng::BlendFunc Scribble::getBlendFunc() const {
    switch (brushType_) {
        case BRUSH_BLEND:
            return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
        case BRUSH_ERASE:
            return {BlendFactor::ZERO, BlendFactor::SRC_ALPHA};
        case BRUSH_REVEAL:
            break;
    }
    if (targetSolidity_.solid) return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
    return {BlendFactor::ONE, BlendFactor::ZERO};
}

bool Scribble::canPaint(const eng::RenderTexture* canvas) const {
    return canvas && target_ && brush_;
}

void Scribble::paint(eng::RenderTexture* canvas, const eng::Vec2& point) const {
    if (!canPaint(canvas)) return;
    stamp(canvas->getSprite()->getTexture()->getMutableSurface(), point);
}

void Scribble::paint(eng::RenderTexture* canvas, const eng::Vec2& from, const eng::Vec2& to) const {
    if (!canPaint(canvas)) return;
    eng::Surface& surface = canvas->getSprite()->getTexture()->getMutableSurface();
    const eng::Vec2 delta = to - from;
    // Rounding the length up keeps neighbouring stamps at most one pixel apart: (0, 0) to (3, 4)
    // is 5 long and gets 5 steps, so 6 stamps. The minimum of 1 keeps t from being 0 / 0 when both
    // points are the same.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(delta.x, delta.y))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        stamp(surface, {from.x + delta.x * t, from.y + delta.y * t});
    }
}

// The canvas's rows run bottom first, so canvas row y is surface row y.
void Scribble::stamp(eng::Surface& canvas, const eng::Vec2& point) const {
    const float width = static_cast<float>(brush_->getPixelsWide()) * brushScale_;
    const float height = static_cast<float>(brush_->getPixelsHigh()) * brushScale_;
    const eng::Vec2 topLeft{point.x - width / 2, point.y + height / 2};
    const eng::Surface& target = target_->getSurface();
    // Whole-number division keeps target texels lined up with canvas pixels; a canvas 101 wide
    // with a target 100 wide gives a left edge of 0.
    const Placement place{topLeft, (canvas.width - target.width) / 2, (canvas.height - target.height) / 2};
    // A pixel is under the brush when its centre is.
    const auto firstPixel = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // The ranges are half-open and cut to the canvas. An edge at 2.5 gives pixel 2, which is
    // included as a left edge and excluded as a right one; an edge at 2.6 gives pixel 3.
    const int x0 = std::max(0, firstPixel(topLeft.x));
    const int x1 = std::min(canvas.width, firstPixel(topLeft.x + width));
    const int y0 = std::max(0, firstPixel(topLeft.y - height));
    const int y1 = std::min(canvas.height, firstPixel(topLeft.y));
    for (int y = y0; y < y1; ++y) stampRow(canvas, y, x0, x1, place);
}

// Blends the row in runs of pixels the brush does not skip.
void Scribble::stampRow(eng::Surface& canvas, int y, int x0, int x1, const Placement& place) const {
    // Clipping can leave nothing of the row, and a negative width would turn into a huge buffer
    // size below.
    if (x1 <= x0) return;
    const eng::span::Blend blend{getBlendFunc()};
    std::vector<uint8_t> run(static_cast<size_t>(x1 - x0) * 4);
    uint8_t* row = canvas.row(y);
    int runStart = x0;
    int runLength = 0;
    const auto flush = [&] {
        if (runLength > 0) eng::span::blendSpan(row + runStart * 4, run.data(), runLength, blend);
        runLength = 0;
    };
    for (int x = x0; x < x1; ++x) {
        // The pixel is written into the next free slot of the run, which counts only once
        // runLength grows. With x0 at 10 and pixel 13 skipped, 10 .. 12 are blended together and
        // the next run starts at 14.
        if (!sourcePixel(x, y, place, run.data() + runLength * 4)) {
            flush();
            runStart = x + 1;
            continue;
        }
        ++runLength;
    }
    // A run that reaches the right edge has met no skipped pixel to flush it.
    flush();
}

bool Scribble::sourcePixel(int x, int y, const Placement& place, uint8_t* out) const {
    const float cx = static_cast<float>(x) + 0.5f;
    const float cy = static_cast<float>(y) + 0.5f;
    const eng::Surface& brush = brush_->getSurface();
    // The brush texel is the nearest one, found from the pixel's centre. Brush rows count down
    // from the top while canvas y goes up, hence the reversed subtraction for v. The clamps catch
    // rounding at the brush's edges.
    const int u = std::clamp(static_cast<int>(std::floor((cx - place.brushTopLeft.x) / brushScale_)), 0,
                             brush.width - 1);
    const int v = std::clamp(static_cast<int>(std::floor((place.brushTopLeft.y - cy) / brushScale_)), 0,
                             brush.height - 1);
    const uint8_t brushAlpha = brush.pixelAt(u, v).a;
    // At the default 0 just the fully transparent texels are skipped; at 0.5 alpha 127 is skipped
    // and 128 is kept.
    if (brushAlpha / 255.0f <= alphaTest_) return false;

    const eng::Surface& target = target_->getSurface();
    const int targetRowFromBottom = y - place.targetBottom;
    const eng::Color4B t = target.pixelAt(x - place.targetLeft, target.height - 1 - targetRowFromBottom);
    const float alpha = std::clamp(weightOf(brushAlpha, brushSolidity_.solid, brushSolidity_.value) *
                                       weightOf(t.a, targetSolidity_.solid, targetSolidity_.value),
                                   0.0f, 1.0f);
    // Undoes the target's premultiplied alpha so that the new weight can be applied instead. A red
    // of 64 at alpha 128 is 127.5 straight; under an opaque brush with both values 1 and nothing
    // solid it comes back as 64. An alpha of 0 would divide by zero, so its colour becomes black.
    const float straight = t.a > 0 ? 255.0f / t.a : 0.0f;
    out[0] = toChannel(t.r * straight * alpha);
    out[1] = toChannel(t.g * straight * alpha);
    out[2] = toChannel(t.b * straight * alpha);
    out[3] = toChannel(alpha * 255.0f);
    return true;
}
