#pragma once

#include <string>

#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

// A node with a picture of its own that other nodes draw into: visit them between begin() and
// end() and they are drawn, world (0, 0) .. (width, height) onto its pixels, when the renderer
// runs. As a render target reads, the texture holds the picture bottom row first; the sprite
// that shows it is flipped in y, and images read back come out upright.
class RenderTexture : public Node {
public:
    // Width and height in pixels; null (logged) when either is not positive.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    // Queues drawing into this texture on `renderer` until end().
    void begin(Renderer& renderer);
    // Channels 0 .. 1, straight.
    void beginWithClear(Renderer& renderer, float r, float g, float b, float a);
    // Ends the drawing begun on the same renderer.
    void end(Renderer& renderer);
    // Clears at once (the renderer's queue up to here is rendered first).
    void clear(Renderer& renderer, float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_.get(); }
    int getPixelsWide() const { return texture_ ? texture_->getPixelsWide() : 0; }
    int getPixelsHigh() const { return texture_ ? texture_->getPixelsHigh() : 0; }

    // The picture as drawn so far, upright; the caller releases it.
    Image* newImage() const;
    // Relative paths go into the writable folder. Without alpha the picture is saved opaque.
    bool saveToFile(const std::string& path, ImageFormat format = ImageFormat::PNG, bool isRGBA = true) const;

    // Shows the picture through its sprite.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RenderTexture() = default;
    friend struct eng::Creation;

private:
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
};

}  // namespace eng
