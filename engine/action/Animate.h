#pragma once

#include <vector>

#include "engine/action/Animation.h"
#include "engine/scene/Action.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite: each frame from its share of the loop's time on, the whole
// list as many times as the animation loops.
class Animate : public ActionInterval {
public:
    // Null (logged) without an animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    void showFrame(size_t index);

    RefPtr<Animation> animation_;
    // Where each frame starts, as a fraction of one loop.
    std::vector<float> frameStarts_;
    RefPtr<SpriteFrame> originalFrame_;
    size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    Sprite* sprite_ = nullptr;
};

}  // namespace eng
