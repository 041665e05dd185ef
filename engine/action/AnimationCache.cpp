/*
 * Keeps animations in a map from name to counted reference, reached through one shared instance.
 */
#include "engine/action/AnimationCache.h"

#include "engine/base/Log.h"

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    // Made on the first call and never deleted, so it outlives static objects destroyed at exit.
    static AnimationCache* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: no animation to add as \"%s\"", name.c_str());
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    // Hands out the raw pointer; the map keeps its reference.
    return it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations_.clear();
}

}  // namespace eng
