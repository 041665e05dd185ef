// PNG pictures: decoded and turned into a texture.
#include "engine/image/ImageCodec.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(png) {
    fuzz::decodePicture(data, size, eng::ImageCodec::decodePng);
}
