#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace eng::ui {

// Loads a picture into a sprite through the texture cache and fits the sprite to it. False when
// the picture cannot be loaded (the cache says why); the sprite then keeps what it showed.
bool loadPicture(Sprite& sprite, const std::string& path);

}  // namespace eng::ui
