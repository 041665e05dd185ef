/*
 * Shows an animation's frames on a sprite, driven by the interval clock. Creation turns the delays
 * into start fractions and a total duration; update() then finds the current loop and moves
 * nextFrame_ past each start already reached. startWithTarget() must run before update(), since it
 * finds the sprite and resets the counters.
 */
#include "engine/action/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation to play");
        return nullptr;
    }
    auto* action = new Animate();
    action->initWithAnimation(animation);
    return autoreleased(action);
}

bool Animate::initWithAnimation(Animation* animation) {
    animation_ = animation;
    const float total = animation->getTotalDelayUnits();
    float units = 0;
    frameStarts_.clear();
    for (const auto& frame : animation->getFrames()) {
        // Delays of 1, 1 and 2 units start at 0, 0.25 and 0.5. Without any delay all frames start
        // at 0.
        frameStarts_.push_back(total > 0 ? units / total : 0);
        units += frame->getDelayUnits();
    }
    return initWithDuration(animation->getDuration() *
                            static_cast<float>(std::max(1u, animation->getLoops())));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite; nothing is shown");
    originalFrame_ = (sprite_ && animation_->getRestoreOriginalFrame()) ? sprite_->getSpriteFrame() : nullptr;
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    // Has to happen before sprite_ is cleared.
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_);
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || frameStarts_.empty()) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    float inLoop = t;
    // With 2 loops, t = 0.625 gives 1.25: loop 1, a quarter in. At t = 1 the same sum would start
    // a loop too many and show the first frame again.
    if (t < 1) {
        const float loopsDone = t * static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(loopsDone);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        inLoop = loopsDone - static_cast<float>(loop);
    }
    // Frame times add up in float like the action's own clock; the same margin lets a frame
    // appear on the tick its start says.
    const float loopDuration = duration_ / static_cast<float>(loops);
    const float margin = loopDuration > 0 ? kTimeMargin / loopDuration : 0;
    // A long tick may pass several starts; the last one shown stays.
    while (nextFrame_ < frameStarts_.size() && frameStarts_[nextFrame_] <= inLoop + margin)
        showFrame(nextFrame_++);
}

void Animate::showFrame(size_t index) {
    sprite_->setSpriteFrame(animation_->getFrames()[index]->getSpriteFrame());
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

}  // namespace eng
