#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/render/RowPairs.h"
#include "engine/render/Surface.h"
#include "engine/render/VisibleHull.h"

namespace eng {

// Premultiplied RGBA8 pixels for the renderer to sample, row 0 at the top.
class Texture : public Ref {
public:
    enum class Filter { NEAREST, LINEAR };

    Texture() = default;

    // Keeps the image, so that its straight pixels stay readable through getImage().
    bool initWithImage(Image* image);
    bool initWithPremultipliedPixels(const uint8_t* pixels, int width, int height);
    // An all-transparent texture whose pixels a render target writes (see getMutableSurface).
    bool initAsRenderTarget(int width, int height);

    int getPixelsWide() const { return surface_.width; }
    int getPixelsHigh() const { return surface_.height; }
    Size getContentSize() const {
        return {static_cast<float>(surface_.width), static_cast<float>(surface_.height)};
    }
    const Surface& getSurface() const { return surface_; }
    // For writers that draw into the texture; what the texture knows about its content is dropped.
    Surface& getMutableSurface();
    // The decoded picture the texture was made from, or null.
    Image* getImage() const { return image_.get(); }

    void setAntiAliasTexParameters() { filter_ = Filter::LINEAR; }
    void setAliasTexParameters() { filter_ = Filter::NEAREST; }
    Filter getFilter() const { return filter_; }
    bool isAntiAliased() const { return filter_ == Filter::LINEAR; }

    // Every texel fully opaque: drawing over can copy.
    bool isOpaque() const { return opaque_; }
    // The smallest box holding every texel that is not fully transparent.
    const PixelBox& getVisibleBounds() const { return visibleBounds_; }
    // A convex outline, within those bounds, around the same texels.
    const VisibleHull& getVisibleHull() const { return visibleHull_; }
    // The texels as row pairs for the fastest smooth sampling, made on first use. Null for a texture
    // that a writer has drawn into: it may change every frame, and pairing it each time costs more
    // than the pairs save.
    const RowPairs* getRowPairs() const;

private:
    void analyseContent();

    Surface surface_;
    RefPtr<Image> image_;
    Filter filter_ = Filter::LINEAR;
    bool opaque_ = false;
    PixelBox visibleBounds_;
    VisibleHull visibleHull_;
    bool written_ = false;
    mutable std::optional<RowPairs> rowPairs_;
};

}  // namespace eng
