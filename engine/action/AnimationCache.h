#pragma once

#include <map>
#include <string>

#include "engine/action/Animation.h"

namespace eng {

// Animations by name, held until removed.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // An animation added under a name already in use replaces the old one.
    void addAnimation(Animation* animation, const std::string& name);
    // Null, with a log line, when no animation has the name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
