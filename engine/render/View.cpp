/*
 * Keeps the framebuffer, scale and visible size in step with the frame and design sizes, and
 * converts between frame pixels and world coordinates. A change to either size recomputes the
 * scale, which both conversions use.
 */
#include "engine/render/View.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

Size& defaultFrameSize() {
    static Size size{640, 960};
    return size;
}

}  // namespace

void View::setDefaultFrameSize(const Size& frameSize) {
    defaultFrameSize() = frameSize;
}

Size View::getDefaultFrameSize() {
    return defaultFrameSize();
}

View::View(std::string title) : View(std::move(title), defaultFrameSize()) {}

View::View(std::string title, Size frameSize) : title_(std::move(title)), designSize_(frameSize) {
    setFrameSize(frameSize);
}

void View::setFrameSize(const Size& frameSize) {
    // At least one pixel each way, so the framebuffer is never empty.
    frameSize_ = {std::max(1.0f, frameSize.width), std::max(1.0f, frameSize.height)};
    framebuffer_.resize(static_cast<int>(std::lround(frameSize_.width)),
                        static_cast<int>(std::lround(frameSize_.height)));
    updateScale();
}

void View::setDesignResolutionSize(const Size& designSize) {
    if (designSize.width <= 0 || designSize.height <= 0) return;
    designSize_ = designSize;
    updateScale();
}

void View::updateScale() {
    // A 640 x 960 design in a 1280 x 1440 frame gives min(2, 1.5) = 1.5 and a visible size of
    // about 853 x 960.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    visibleSize_ = {frameSize_.width / scale_, frameSize_.height / scale_};
}

Vec2 View::frameToWorld(const Vec2& pixel) const {
    return {pixel.x / scale_, (frameSize_.height - pixel.y) / scale_};
}

AffineTransform View::worldToFrame() const {
    // The inverse of frameToWorld: y is negated and shifted by the frame height, so world y = 0
    // lands on the bottom edge.
    return {scale_, 0, 0, -scale_, 0, frameSize_.height};
}

}  // namespace eng
