/*
 * Gives a node a pixel surface of its own and brackets drawing into it by pushing and popping a
 * target on the renderer. Drawing queued between begin and end reaches the pixels only when the
 * renderer runs, so reading back or saving belongs after that. Rows are stored bottom first; the
 * sprite undoes this on screen, and newImage undoes it for read-back.
 */
#include "engine/scene/RenderTexture.h"

#include <cmath>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

uint8_t toChannel(float value) {
    // Clamping first keeps out-of-range input from wrapping in the narrow cast; 0.5 gives 127.5,
    // which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return eng::createWith<RenderTexture>(
        [&](RenderTexture& texture) { return texture.initWithWidthAndHeight(width, height); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: cannot make a %d x %d render texture", width, height);
        return false;
    }
    texture_ = RefPtr<Texture>::adopt(new Texture());
    texture_->initAsRenderTarget(width, height);
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setFlippedY(true);
    return true;
}

void RenderTexture::begin(Renderer& renderer) {
    // World y up lands on rows counted from the top: the picture is stored upside down.
    renderer.pushTarget(&texture_->getMutableSurface(), AffineTransform::identity());
}

void RenderTexture::beginWithClear(Renderer& renderer, float r, float g, float b, float a) {
    begin(renderer);
    // Queued after the push, so the clear hits this texture and not the target that was current
    // before.
    renderer.clearTarget({toChannel(r), toChannel(g), toChannel(b), toChannel(a)});
}

void RenderTexture::end(Renderer& renderer) {
    renderer.popTarget();
}

void RenderTexture::clear(Renderer& renderer, float r, float g, float b, float a) {
    beginWithClear(renderer, r, g, b, a);
    end(renderer);
    renderer.render();
}

Image* RenderTexture::newImage() const {
    const Surface& surface = texture_->getSurface();
    std::vector<uint8_t> upright(surface.pixels.size());
    const size_t stride = surface.stride();
    for (int y = 0; y < surface.height; ++y) {
        // Copies rows in reverse: with height 4, rows 0, 1, 2, 3 of the copy come from stored rows
        // 3, 2, 1, 0.
        std::memcpy(upright.data() + static_cast<size_t>(y) * stride, surface.row(surface.height - 1 - y),
                    stride);
    }
    auto* image = new Image();
    image->initWithRawData(upright.data(), upright.size(), surface.width, surface.height, true);
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, ImageFormat format, bool isRGBA) const {
    const std::string full =
        FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance().getWritablePath() + path;
    // Takes over the reference newImage hands out, so the image is released on every return below.
    auto image = RefPtr<Image>::adopt(newImage());
    std::string error;
    std::optional<std::vector<uint8_t>> encoded;
    if (format == ImageFormat::JPEG) {
        encoded = ImageCodec::encodeJpeg(image->getData(), image->getWidth(), image->getHeight(), 90, error);
    } else {
        // Only PNG looks at isRGBA; the JPEG branch ignores it.
        encoded =
            ImageCodec::encodePng(image->getData(), image->getWidth(), image->getHeight(), isRGBA, error);
    }
    if (!encoded) {
        log("RenderTexture: cannot save \"%s\": %s", full.c_str(), error.c_str());
        return false;
    }
    return FileUtils::getInstance().writeDataToFile(*encoded, full);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The sprite is not added as a child, so it is visited from here, with this node's transform
    // as its parent's.
    sprite_->visit(renderer, nodeToWorld);
}

}  // namespace eng
