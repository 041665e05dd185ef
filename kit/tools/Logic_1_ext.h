#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "kit/tools/Logic_3.h"

namespace eng {
class Bone;
class Sprite;
}  // namespace eng

// Bubbles only over the opaque pixels of one bone's picture: the record's bone of the model,
// whose display must be a sprite. Its hit rectangle starts at the display's (0, 0) in world
// coordinates and is the display's size times the bone's scale in the armature data times the
// armature's scale; a move makes a bubble at its previous point when that point lies in the
// rectangle over a pixel of the picture whose alpha is above 0.
class Logic_1_ext : public Logic_3 {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_1_extgd;

    void dataRefresh() override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;

    // Keeps the alpha of the sprite's picture as the hit mask, resampled to its size times the
    // scales (at least one pixel either way).
    void readSpritePixels(eng::Sprite* sprite, float scaleX, float scaleY);
    // Inside the hit rectangle, over a mask pixel with alpha above 0.
    bool isOnOpaquePixel(const eng::Vec2& world) const;
    const eng::Rect& getHitRect() const { return hitRect_; }

protected:
    // The hit rectangle and mask of the bone's sprite display; false (logged) without one.
    bool readBoneMask(eng::Bone* bone);

    eng::Rect hitRect_;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    // Rows from the top, as the picture's.
    std::vector<uint8_t> maskAlpha_;
};
