/*
 * Creates skins, empty or from a picture whose path becomes the display name, and copies a
 * display's placement onto the sprite, leaving its opacity alone.
 */
#include "engine/armature/Skin.h"

namespace eng {

Skin* Skin::create() {
    return eng::create<Skin>();
}

Skin* Skin::create(const std::string& picture) {
    return eng::createWith<Skin>([&](Skin& skin) {
        skin.setDisplayName(picture);
        return skin.initWithFile(picture);
    });
}

void Skin::setSkinData(const DisplayData& data) {
    setPosition(data.x, data.y);
    setRotation(data.rotation);
    setScale(data.scaleX, data.scaleY);
}

}  // namespace eng
