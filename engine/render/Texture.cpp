/*
 * Fills a texture's surface from an image, from premultiplied pixels or as a blank render target,
 * and keeps what is known about its texels in step. Both pixel loaders end in a scan that records
 * opacity, bounds and hull. Handing the surface to a writer replaces the opacity and bounds with
 * cautious answers that hold whatever gets drawn.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/image/PixelMath.h"

namespace eng {

bool Texture::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        log("Texture: no image to make a texture from");
        return false;
    }
    surface_.resize(image->getWidth(), image->getHeight());
    std::memcpy(surface_.pixels.data(), image->getData(), surface_.pixels.size());
    premultiplyPixels(surface_.pixels.data(), surface_.pixels.size() / 4);
    image_ = image;
    analyseContent();
    return true;
}

bool Texture::initWithPremultipliedPixels(const uint8_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) {
        log("Texture: no pixels for a %d x %d texture", width, height);
        return false;
    }
    surface_.resize(width, height);
    // Reads width * height * 4 bytes, so the caller's rows must be RGBA with no padding between
    // them.
    std::memcpy(surface_.pixels.data(), pixels, surface_.pixels.size());
    image_.reset();
    analyseContent();
    return true;
}

bool Texture::initAsRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Texture: cannot make a %d x %d render target", width, height);
        return false;
    }
    surface_.resize(width, height);
    image_.reset();
    // Called for its side effects: the blank surface counts as written from the start, so no scan
    // result is kept for it.
    getMutableSurface();
    return true;
}

Surface& Texture::getMutableSurface() {
    // Stays set until the next scan, so a writer may keep the reference and draw again later.
    written_ = true;
    rowPairs_.reset();
    opaque_ = false;
    visibleBounds_ = {0, 0, surface_.width, surface_.height};
    visibleHull_.clear();
    return surface_;
}

const RowPairs* Texture::getRowPairs() const {
    if (written_) return nullptr;
    if (!rowPairs_) rowPairs_ = RowPairs::of(surface_);
    return rowPairs_ ? &*rowPairs_ : nullptr;
}

void Texture::analyseContent() {
    written_ = false;
    rowPairs_.reset();
    opaque_ = true;
    // Starts inside out, so the first visible texel sets every edge: a lone one at (2, 1) gives
    // {2, 1, 3, 2}. With none, the box stays empty and becomes all zeros below.
    PixelBox box{surface_.width, surface_.height, 0, 0};
    visibleHull_.begin();
    for (int y = 0; y < surface_.height; ++y) {
        const uint8_t* row = surface_.row(y);
        int first = -1, last = -1;
        for (int x = 0; x < surface_.width; ++x) {
            const uint8_t alpha = row[x * 4 + 3];
            if (alpha != 255) opaque_ = false;
            if (alpha == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        visibleHull_.addRow(y, first, last);
        box.x0 = std::min(box.x0, first);
        box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y);
        // Rows come in ascending order, so the latest visible one is the lowest and needs no max.
        box.y1 = y + 1;
    }
    visibleBounds_ = box.isEmpty() ? PixelBox{} : box;
    visibleHull_.finish(visibleBounds_);
}

}  // namespace eng
