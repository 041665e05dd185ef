#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Texture;

// The picture of one particle: `textureFileName` next to the plist first, then through the search
// paths. When it is found nowhere or cannot be decoded, the small white dot below (logged).
RefPtr<Texture> loadParticleTexture(const std::string& textureFileName, const std::string& plistPath);
// A soft white disc, shared by every system that has no picture of its own.
Texture* defaultParticleTexture();

}  // namespace eng
