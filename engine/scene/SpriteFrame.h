#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture inside a texture: the rectangle in texture pixels (top-left origin), the size of the
// untrimmed original and the offset of the rectangle's centre from the original's centre (y up).
class SpriteFrame : public Ref {
public:
    // Loads the texture through the texture cache; null (logged) when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                          const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // A new frame with the same texture and geometry (autoreleased).
    SpriteFrame* clone() const;
    bool sameAs(const SpriteFrame& other) const {
        return texture_.get() == other.texture_.get() && rect_ == other.rect_ && offset_ == other.offset_ &&
               originalSize_ == other.originalSize_;
    }

private:
    SpriteFrame(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize)
        : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize) {}

    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
