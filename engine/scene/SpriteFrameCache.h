#pragma once

#include <map>
#include <string>

#include "engine/scene/SpriteFrame.h"

namespace eng {

// Sprite frames by name, held until removed.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // A frame added under a name already in use replaces the old one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, with a log line, when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace eng
