/*
 * Dresses a model by putting pictures on its bones and fills a grid with the icons to choose from.
 * changeGridData takes a category's icons from the cache, or loads them, and hands them to the
 * adapter; itemClick changes the model and then records the choice. The category name ties it
 * together: it is part of the bone names and of the picture paths.
 */
#include "kit/layers/DressLayer.h"

#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/util/FileUtility.h"

namespace {

const char* const kNoAdapter = "数据适配器Apdapter未初始化";

}  // namespace

bool DressLayer::initWithFile(const std::string& layoutPath) {
    // If the layout fails to load, none of the set-up steps below run.
    if (!StudioLayer::initWithFile(layoutPath)) return false;
    initModel();
    replaceModel();
    initGridAndAdapter();
    return true;
}

void DressLayer::itemClick(GridView*, long n) {
    if (!adapter) {
        eng::log("DressLayer::itemClick: %s", kNoAdapter);
        return;
    }
    // `hide` is true so that bones the new item has no picture for do not keep the last item's.
    changeClothes(adapter->getType(), n, true);
    adapter->setChoose(n);
}

void DressLayer::changeGridData(const std::string& type) {
    const Icons icons = getIconData(type);
    if (!adapter) {
        eng::log("DressLayer::changeGridData: %s", kNoAdapter);
        return;
    }
    adapter->setData(icons, type);
    adapter->defaultChoose();
}

std::string DressLayer::getIconPath(const std::string& type) {
    return getDressRootPath() + "/" + type + "/icon";
}

std::string DressLayer::getDressRootPath() {
    return "content/dress";
}

DressLayer::Icons DressLayer::getIconData(const std::string& type) {
    return isIconLoaded(type) ? getIconDataInMap(type) : loadIconData(type);
}

DressLayer::Icons DressLayer::getIconDataInMap(const std::string& type) {
    const auto found = iconCache.find(type);
    return found == iconCache.end() ? Icons{} : found->second;
}

bool DressLayer::isIconLoaded(const std::string& type) {
    return iconCache.count(type) != 0;
}

DressLayer::Icons DressLayer::loadIconData(const std::string& type) {
    Icons icons;
    const int count = FileUtility::getImgFileCount(getIconPath(type));
    // Icons must be numbered from 1 without gaps: a count of 3 tries 1.png, 2.png and 3.png.
    for (int n = 1; n <= count; ++n) {
        if (eng::Sprite* icon = eng::Sprite::create(getIconName(type, n))) icons.emplace_back(icon);
    }
    // An empty result is cached too, so a category without icons is not loaded again.
    return iconCache.emplace(type, std::move(icons)).first->second;
}

void DressLayer::changeMakeUps(const MakeMap& makeUps, float scale) {
    if (!model) {
        eng::log("DressLayer::changeMakeUps: the model is not initialised; nothing changed");
        return;
    }
    for (const auto& [boneName, sprite] : makeUps) {
        eng::Bone* bone = findBone(boneName);
        // One missing bone or null sprite skips that entry only.
        if (!bone || !sprite) continue;
        eng::Skin* skin = eng::Skin::create();
        skin->setSpriteFrame(sprite->getSpriteFrame());
        skin->setFlippedY(true);
        bone->addDisplay(skin, 0);
        // Multiplies the scale the skin already has: 0.5 with a factor of 2 gives 1.
        skin->setScale(skin->getScaleX() * scale, skin->getScaleY() * scale);
        bone->changeDisplayWithIndex(0, true);
    }
}

void DressLayer::changeClothes(const std::string& type, long n, bool hide) {
    if (!model) {
        eng::log("DressLayer::changeClothes: the model is not initialised; nothing changed");
        return;
    }
    // Stops at the first missing name, so bone numbers must have no gaps: with _1, _2 and _4, the
    // last is never reached.
    for (int k = 1;; ++k) {
        eng::Bone* bone = findBone(type + "_" + std::to_string(k));
        if (!bone) break;
        const std::string picture = itemPicture(type, n, k);
        // A picture that is absent and one that fails to load are treated alike; without `hide`
        // the bone then keeps what it shows.
        if (!picture.empty() && showPictureOnBone(bone, picture)) continue;
        // Index -1 shows no display, but the skin stays at 0 for the next item to reuse.
        if (hide) bone->changeDisplayWithIndex(-1, true);
    }
    // Waits until all bones have switched, when replaced pictures may have no user left.
    eng::TextureCache::getInstance().removeUnusedTextures();
}

std::string DressLayer::getIconName(const std::string& type, int index) {
    return getIconPath(type) + "/" + std::to_string(index) + ".png";
}

eng::Bone* DressLayer::findBone(const std::string& name) const {
    // `model` must not be null here; callers check it first.
    const auto& bones = model->getBoneDic();
    const auto found = bones.find(name);
    return found == bones.end() ? nullptr : found->second;
}

// Items with one bone have no "<n>_1.png", so the files are asked after before anything loads:
// an expected absence logs nothing.
std::string DressLayer::itemPicture(const std::string& type, long n, int k) {
    const std::string folder = getDressRootPath() + "/" + type + "/";
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    // For type "hat", item 3 and bone 2 this is "hat/3_2.png" under the root path.
    const std::string perBone = folder + std::to_string(n) + "_" + std::to_string(k) + ".png";
    if (files.isFileExist(perBone)) return perBone;
    const std::string whole = folder + std::to_string(n) + ".png";
    // The unnumbered picture serves bone 1 only, or further bones would repeat it.
    if (k == 1 && files.isFileExist(whole)) return whole;
    return "";
}

bool DressLayer::showPictureOnBone(eng::Bone* bone, const std::string& picture) {
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(picture);
    // Leaves the bone untouched, so the caller can still hide it.
    if (!texture) return false;
    auto* skin = dynamic_cast<eng::Skin*>(bone->getDisplay(0));
    if (!skin) {
        // A bone whose display 0 is not a picture (or that has none) gets one in its place.
        skin = eng::Skin::create();
        bone->addDisplay(skin, 0);
    }
    skin->setSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, {eng::Vec2::ZERO, texture->getContentSize()}));
    // Needed for a reused skin too, since an earlier item may have hidden the bone.
    bone->changeDisplayWithIndex(0, true);
    return true;
}
