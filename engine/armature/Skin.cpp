#include "engine/armature/Skin.h"

namespace eng {
namespace {

Skin* finishCreate(Skin* skin, bool ok) {
    if (!ok) {
        delete skin;
        return nullptr;
    }
    skin->autorelease();
    return skin;
}

}  // namespace

Skin* Skin::create() {
    auto* skin = new Skin();
    return finishCreate(skin, skin->init());
}

Skin* Skin::create(const std::string& picture) {
    auto* skin = new Skin();
    skin->setDisplayName(picture);
    return finishCreate(skin, skin->initWithFile(picture));
}

void Skin::setSkinData(const DisplayData& data) {
    setPosition(data.x, data.y);
    setRotation(data.rotation);
    setScale(data.scaleX, data.scaleY);
}

}  // namespace eng
