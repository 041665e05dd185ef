/*
 * Builds sprites from files, textures or frames and draws each one as a single textured quad. The
 * factories pass an init method to eng::createWith, and the init methods that take a source end by
 * setting a texture and then its rectangle. Rectangle, frame offset, content size and offset
 * position are set together in the three-argument setTextureRect, and draw reads them back to
 * place the quad. Setting the texture alone leaves that geometry untouched.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {
namespace {

Rect wholeTexture(const Texture* texture) {
    return {Vec2::ZERO, texture->getContentSize()};
}

}  // namespace

Sprite* Sprite::create() {
    return eng::create<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return eng::createWith<Sprite>([&](Sprite& sprite) { return sprite.initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    // A failed load stops here, so initWithTexture does not log a second message about a missing
    // texture.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    // The null check has to come before wholeTexture, which reads the texture's size.
    if (!texture) {
        log("Sprite: no texture to show");
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: no texture to show");
        return false;
    }
    init();
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // A frame without a texture is refused here, while setSpriteFrame checks only the frame
    // itself.
    if (!frame || !frame->getTexture()) {
        log("Sprite: no sprite frame to show");
        return false;
    }
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture* texture = TextureCache::getInstance().addImage(filename)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, Vec2::ZERO, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, const Vec2& frameOffset, const Size& untrimmedSize) {
    rect_ = rect;
    frameOffset_ = frameOffset;
    setContentSize(untrimmedSize);
    // Turns the offset between centres into the position of the rectangle's corner inside the
    // content. A 60x40 rectangle trimmed from 100x80 with offset (5, -10) lands at ((100 - 60) / 2
    // + 5, (80 - 40) / 2 - 10) = (25, 10).
    offsetPosition_ = {(untrimmedSize.width - rect.size.width) / 2 + frameOffset.x,
                       (untrimmedSize.height - rect.size.height) / 2 + frameOffset.y};
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: setSpriteFrame without a frame");
        return;
    }
    texture_ = frame->getTexture();
    // Calls the non-virtual overload, so a subclass that overrides setTextureRect(rect) is not
    // called for a frame change.
    setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // The content size serves as the untrimmed size, because setTextureRect stores it there.
    return SpriteFrame::createWithTexture(texture_, rect_, frameOffset_, contentSize_);
}

// Compares texture and rectangle only, so frames that differ just in offset or original size count
// as the same; SpriteFrame::sameAs compares those too.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // A flipped trimmed frame mirrors its place inside the content as well as its pixels.
    const float x = flippedX_ ? contentSize_.width - offsetPosition_.x - rect_.size.width : offsetPosition_.x;
    // A 60x40 rectangle at (25, 10) in 100x80 content moves to x = 100 - 25 - 60 = 15 when flipped
    // in x, and to y = 80 - 10 - 40 = 30 when flipped in y.
    const float y =
        flippedY_ ? contentSize_.height - offsetPosition_.y - rect_.size.height : offsetPosition_.y;
    QuadCommand quad;
    quad.texture = texture_;
    quad.textureRect = rect_;
    // The quad covers only the trimmed rectangle, not the whole content size.
    quad.size = rect_.size;
    quad.transform = nodeToWorld * AffineTransform::translation(x, y);
    quad.color = Color4B(displayedColor_, displayedOpacity_);
    quad.blend = blend_;
    quad.flipX = flippedX_;
    quad.flipY = flippedY_;
    renderer.addQuad(quad);
}

}  // namespace eng
