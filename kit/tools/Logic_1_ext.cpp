/*
 * Makes bubbles where a touch moves over visible pixels of a bone's picture. dataRefresh finds the
 * bone, and readBoneMask stores the picture's world rectangle and a mask of its alpha; touchMove
 * then checks points against both before it calls createBubbles. The two are a snapshot and do not
 * follow the model when it moves or changes its picture.
 */
#include "kit/tools/Logic_1_ext.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

CreateDynamic* Logic_1_ext::Logic_1_extgd = nullptr;

void* Logic_1_ext::createRuntime() {
    return createRuntimeObject<Logic_1_ext>();
}

void Logic_1_ext::dataRefresh() {
    Logic_3::dataRefresh();
    // Cleared before the early returns, so a missing model or bone leaves an empty mask and no
    // point counts as a hit.
    hitRect_ = eng::Rect();
    maskAlpha_.clear();
    maskWidth_ = maskHeight_ = 0;
    if (!armature_) return;
    const auto& bones = armature_->getBoneDic();
    const auto found = bones.find(bean_->boneName);
    if (found == bones.end()) {
        eng::log("Logic_1_ext: the model has no bone \"%s\"; no bubbles", bean_->boneName.c_str());
        return;
    }
    readBoneMask(found->second);
}

bool Logic_1_ext::readBoneMask(eng::Bone* bone) {
    auto* sprite = dynamic_cast<eng::Sprite*>(bone->getDisplayRenderNode());
    if (!sprite) {
        eng::log("Logic_1_ext: bone \"%s\" shows no picture; no bubbles", bone->getName().c_str());
        return false;
    }
    const float scaleX = armature_->getScaleX();
    const float scaleY = armature_->getScaleY();
    const eng::Size& size = sprite->getContentSize();
    // The corner comes from the scene, the size from the bone data's and armature's scales: a
    // picture 100 wide at bone scale 0.5 and armature scale 2 gives 100. The rectangle stays
    // upright, whatever the bone's turn.
    hitRect_ = eng::Rect(sprite->convertToWorldSpace(eng::Vec2::ZERO),
                         eng::Size(size.width * bone->getBoneData()->scaleX * scaleX,
                                   size.height * bone->getBoneData()->scaleY * scaleY));
    readSpritePixels(sprite, scaleX, scaleY);
    return true;
}

void Logic_1_ext::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Tests the point the move started from, so the bubbles trail the finger by one move.
    if (isOnOpaquePixel(previous)) createBubbles(previous);
}

void Logic_1_ext::readSpritePixels(eng::Sprite* sprite, float scaleX, float scaleY) {
    maskAlpha_.clear();
    maskWidth_ = maskHeight_ = 0;
    const eng::Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return;
    const eng::Rect& rect = sprite->getTextureRect();
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    // One mask cell stands for about one pixel at the armature's scale. A mirrored model has a
    // negative scale, hence fabs: a rect 40 wide at -0.5 gives 20 columns. The minimum of 1 keeps
    // a tiny picture from having no cells.
    maskWidth_ = std::max(1, static_cast<int>(std::lround(rect.size.width * std::fabs(scaleX))));
    maskHeight_ = std::max(1, static_cast<int>(std::lround(rect.size.height * std::fabs(scaleY))));
    maskAlpha_.resize(static_cast<size_t>(maskWidth_) * static_cast<size_t>(maskHeight_));
    const eng::Surface& pixels = texture->getSurface();
    for (int row = 0; row < maskHeight_; ++row) {
        // Samples at the middle of each cell, which stays inside the rect: with 20 columns over 40
        // texels, column 0 reads 1 texel in and column 19 reads 39 in.
        const float v = rect.getMinY() + (row + 0.5f) * rect.size.height / maskHeight_;
        for (int column = 0; column < maskWidth_; ++column) {
            const float u = rect.getMinX() + (column + 0.5f) * rect.size.width / maskWidth_;
            maskAlpha_[static_cast<size_t>(row) * maskWidth_ + column] =
                pixels.pixelAt(static_cast<int>(u), static_cast<int>(v)).a;
        }
    }
}

bool Logic_1_ext::isOnOpaquePixel(const eng::Vec2& world) const {
    if (maskAlpha_.empty() || !hitRect_.containsPoint(world)) return false;
    const float fx = (world.x - hitRect_.getMinX()) / hitRect_.size.width;
    // Mask rows count down from the picture's top while world y goes up. Working in fractions of
    // the rectangle means that mask and rectangle need not have the same size.
    const float fy = (hitRect_.getMaxY() - world.y) / hitRect_.size.height;
    // A point exactly on the right edge gives a fraction of 1, one column past the last; the clamp
    // brings it back.
    const int column = std::clamp(static_cast<int>(fx * maskWidth_), 0, maskWidth_ - 1);
    const int row = std::clamp(static_cast<int>(fy * maskHeight_), 0, maskHeight_ - 1);
    return maskAlpha_[static_cast<size_t>(row) * maskWidth_ + column] > 0;
}
