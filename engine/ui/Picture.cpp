/*
 * Gives a sprite a texture from the cache and resets its rectangle, so an earlier crop does not
 * carry over to the new picture.
 */
#include "engine/ui/Picture.h"

#include "engine/render/TextureCache.h"

namespace eng::ui {

bool loadPicture(Sprite& sprite, const std::string& path) {
    Texture* texture = TextureCache::getInstance().addImage(path);
    if (!texture) return false;
    sprite.setTexture(texture);
    sprite.setTextureRect({Vec2::ZERO, texture->getContentSize()});
    return true;
}

}  // namespace eng::ui
