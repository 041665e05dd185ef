#pragma once

#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Sprite.h"

namespace eng {

class Bone;

// A sprite that a bone displays. Its position, rotation and scale are its placement on the bone
// (the display's entry in the file); its world transform goes through the bone's. A skin put into a
// bone's display list in place of another display takes that display's placement.
class Skin : public Sprite {
public:
    // An empty skin: it shows nothing until it gets a picture or a frame.
    static Skin* create();
    // Null when the picture cannot be loaded (the load logs why). The display name is the path.
    static Skin* create(const std::string& picture);

    const std::string& getDisplayName() const { return displayName_; }
    void setDisplayName(const std::string& name) { displayName_ = name; }
    Bone* getBone() const { return bone_; }
    void setBone(Bone* bone) { bone_ = bone; }
    void setSkinData(const DisplayData& data);

protected:
    Skin() = default;
    friend struct eng::Creation;

private:
    std::string displayName_;
    Bone* bone_ = nullptr;
};

}  // namespace eng
