#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/image/ImageCodec.h"

namespace eng {
class Scene;
}

// What every fuzz target shares: a private scratch folder for inputs that the readers take as
// files, the built pack as the asset root (so that the pictures, fonts and textures an input
// names are found as in the game), a rendering stage, and a log that stays quiet unless
// LUMARELLE_FUZZ_LOG is set.
namespace fuzz {

// Sets everything up once per process; every other call does it as well.
void prepare();
// Writes the input into the scratch folder under `name`; returns its absolute path.
std::string writeInput(const uint8_t* data, size_t size, const std::string& name);
// The scratch folder, with a slash at the end.
const std::string& scratchFolder();
// The running scene of the stage, which renders every frame.
eng::Scene& scene();
// Runs frames of the stage, drawing each.
void runFrames(int frames);
// Forgets the cached textures every so many inputs: often enough that memory stays flat, seldom
// enough that the pack's pictures are not decoded again for every input.
void forgetCachesNowAndThen();
// Decodes a picture with the codec, then the way the game loads one: into an image and a texture.
// Objects are released at once rather than autoreleased, since no frame drains the pool here.
using PictureDecoder = std::optional<eng::DecodedImage> (*)(const uint8_t*, size_t, std::string&);
void decodePicture(const uint8_t* data, size_t size, PictureDecoder decode);

}  // namespace fuzz
