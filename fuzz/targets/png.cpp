// PNG pictures: decoded and turned into a texture.
#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(png) {
    fuzz::prepare();
    std::string error;
    eng::ImageCodec::decodePng(data, size, error);
    auto* image = new eng::Image();
    if (image->initWithImageData(data, size)) {
        auto* texture = new eng::Texture();
        texture->initWithImage(image);
        texture->release();
    }
    image->release();
}
