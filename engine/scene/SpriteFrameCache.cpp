/*
 * Keeps one process-wide map from names to sprite frames, holding a reference to each until it is
 * removed or replaced.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"

namespace eng {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never destroyed, like the texture cache its frames point into.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame to add as \"%s\"", name.c_str());
        return;
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed: removing the name drops the cache's reference, so a caller that
    // keeps the frame needs its own.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Erasing a name that is not there does nothing.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace eng
