/*
 * Builds frame lists with their timing. The create functions return autoreleased objects, so a
 * caller that keeps one must hold a reference, while the list holds its own to each frame. All
 * ways of adding a frame skip null, which lets getTotalDelayUnits() read every entry unchecked.
 */
#include "engine/action/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        log("AnimationFrame: no sprite frame");
        return nullptr;
    }
    auto* animationFrame = new AnimationFrame(frame, delayUnits);
    animationFrame->autorelease();
    return animationFrame;
}

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    // Goes through addSpriteFrame(), so a null entry is logged and skipped and the list may end up
    // shorter than the input.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (AnimationFrame* frame : frames) {
        // Unlike null sprite frames, null entries are dropped here without a log message.
        if (frame) animation->frames_.emplace_back(frame);
    }
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (AnimationFrame* animationFrame = AnimationFrame::create(frame, 1))
        frames_.emplace_back(animationFrame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    // The rectangle starts at zero and has the texture's content size, so it covers the whole
    // picture.
    if (texture) addSpriteFrameWithTexture(texture, {Vec2::ZERO, texture->getContentSize()});
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (const auto& frame : frames_) units += frame->getDelayUnits();
    return units;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the references, not the frames: adding to one list leaves the other alone, but
    // setDelayUnits() on a frame shows in both.
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace eng
