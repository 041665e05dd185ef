/*
 * Makes one armature from an export file and swaps the picture on a bone of an armature that
 * already exists. A swap changes the skin the bone is showing now, so it touches neither the
 * bone's list of displays nor the file's registration.
 */
#include "Classes/util/ArmatureLoader.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace ArmatureLoader {

eng::Armature* createFromFile(const std::string& file, const std::string& armatureName) {
    // Without this a second call for the same file could be served from the earlier parse.
    eng::ArmatureFileReader::getInstance().removeCachedFile(file);
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
    eng::Armature* armature = eng::Armature::create(armatureName);
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(file);
    return armature;
}

void showPictureOnBone(eng::Armature* armature, const std::string& boneName, const std::string& picture) {
    if (!armature) return;
    eng::Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    // The bone may show nothing at all or a node that is not a skin, and then the bone is left as
    // it was.
    auto* skin = dynamic_cast<eng::Skin*>(bone->getDisplayRenderNode());
    if (!skin) {
        eng::log("ArmatureLoader: bone %s shows no skin for %s", boneName.c_str(), picture.c_str());
        return;
    }
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(picture);
    if (!texture) return;
    skin->setSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, {eng::Vec2::ZERO, texture->getContentSize()}));
}

}  // namespace ArmatureLoader
