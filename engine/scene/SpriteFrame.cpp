/*
 * Creates autoreleased sprite frames, with the other factories and clone all going through the
 * four-argument createWithTexture, which refuses a null texture and does the allocation.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                            const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture for the frame");
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect, offset, originalSize);
    // The caller gets no reference of its own and must retain the frame to keep it.
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_, rect_, offset_, originalSize_);
}

}  // namespace eng
