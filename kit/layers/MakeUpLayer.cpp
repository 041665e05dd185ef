/*
 * Dresses a model's bones with item pictures, opens an item grid for the tool in use and copies
 * the painted bones into sprites. Tool events arrive through callbacks set while the layer is on
 * the stage; toolBegin turns them into grid changes, and a page change closes the grid. Clothes
 * and bone skins go through findBone and showPictureOnBone, while a capture goes through
 * getMakeUpSprite for each listed name. The scene's overrides must set the model before bones are
 * looked up, since without one every lookup gives null.
 */
#include "kit/layers/MakeUpLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "kit/paint/ScribbleNode.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/tools/ToolSlot.h"
#include "kit/tools/ToolTableReader.h"

namespace {

// A texture of straight copies of these premultiplied pixels; null when it cannot be made.
eng::RefPtr<eng::Texture> textureOf(const uint8_t* pixels, int width, int height) {
    // The new texture arrives with a reference of its own and the RefPtr adds another; the release
    // leaves the RefPtr as sole owner, so the early return frees it.
    eng::RefPtr<eng::Texture> texture(new eng::Texture());
    texture->release();
    if (!texture->initWithPremultipliedPixels(pixels, width, height)) return nullptr;
    return texture;
}

// Sizes are rounded up and kept at 1 or more, with four bytes a pixel: 10.2 x 0 becomes 11 x 1,
// which is 44 zero bytes. If the texture cannot be made, a sprite without a picture is returned.
eng::Sprite* transparentSprite(const eng::Size& size) {
    const int width = std::max(1, static_cast<int>(std::ceil(size.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height)));
    const std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    eng::RefPtr<eng::Texture> texture = textureOf(clear.data(), width, height);
    return texture ? eng::Sprite::createWithTexture(texture.get()) : eng::Sprite::create();
}

// The shown display is tried first, then display 0, so a painting kept in slot 0 is still found
// while the bone shows something else or nothing.
ScribbleNode* paintingOf(const eng::Bone* bone) {
    if (auto* shown = dynamic_cast<ScribbleNode*>(bone->getDisplayRenderNode())) return shown;
    return dynamic_cast<ScribbleNode*>(bone->getDisplay(0));
}

}  // namespace

bool MakeUpLayer::initWithFile(const std::string& layoutPath) {
    if (!StudioLayer::initWithFile(layoutPath)) return false;
    initModel();
    replaceModel();
    initSaveBoneNames(&saveBoneNames);
    initGridAndAdapter();
    return true;
}

void MakeUpLayer::onEnter() {
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    // The callbacks hold a bare `this`, so both onExit and the destructor ask the manager to clear
    // them under this owner.
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setToolClickCallback([this](Tool* tool) { toolClick(tool); });
    manager->setToolCallbackOwner(this);
}

void MakeUpLayer::onExit() {
    ToolManager::getInstance()->clearToolfnCallOf(this);
    StudioLayer::onExit();
}

MakeUpLayer::~MakeUpLayer() {
    ToolManager::getInstance()->clearToolfnCallOf(this);
}

// The tools are given `model` as it stands at this call, so it must be made before. The strip is
// only returned; the caller has to store it in `pageControl` for isToolAt to work on it.
ToolPageControl* MakeUpLayer::loadTools(const std::string& path, float stripHeight, float marginBottom) {
    ToolPageControl* strip = ToolTableReader::loadPageTools(path, stripHeight, marginBottom, model);
    strip->setPageChaneCallback([this](long page) { pageChange(page); });
    return strip;
}

void MakeUpLayer::toolBegin(Tool* tool) {
    if (!tool || !tool->getToolBean()) return;
    const std::string& type = tool->getToolBean()->targetPath;
    if (type.empty()) {
        hideGrid();
        return;
    }
    if (tool == currentTool) return;
    currentTool = tool;
    // The grid gets the new type's icons before it is shown, so it does not open on those of the
    // previous tool.
    changeGridData(type);
    showGrid();
}

void MakeUpLayer::pageChange(long /*page*/) {
    hideGrid();
}

std::string MakeUpLayer::getIconPath(const std::string& type) {
    return getMakeUpRootPath() + "/" + type + "/icon";
}

// Relies on the loadIconData override to put the list into `iconCache`. If it stores nothing, the
// result is an empty list and the next call tries to load again; a stored empty list counts as
// loaded.
MakeUpLayer::Icons MakeUpLayer::getIconData(const std::string& type) {
    if (!isIconLoaded(type)) loadIconData(type);
    return getIconDataInMap(type);
}

MakeUpLayer::Icons MakeUpLayer::getIconDataInMap(const std::string& type) {
    const auto found = iconCache.find(type);
    return found == iconCache.end() ? Icons{} : found->second;
}

bool MakeUpLayer::isIconLoaded(const std::string& type) {
    return iconCache.count(type) != 0;
}

eng::Bone* MakeUpLayer::findBone(const std::string& boneName) const {
    if (!model) return nullptr;
    const auto& bones = model->getBoneDic();
    const auto found = bones.find(boneName);
    return found == bones.end() ? nullptr : found->second;
}

bool MakeUpLayer::showPictureOnBone(eng::Bone* bone, const std::string& file) {
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture) return false;
    // The cast gives null both for an empty slot and for a display of another kind, so either case
    // gets a new skin in slot 0.
    auto* skin = dynamic_cast<eng::Skin*>(bone->getDisplay(0));
    if (!skin) {
        skin = eng::Skin::create();
        bone->addDisplay(skin, 0);
    }
    skin->setTexture(texture);
    // The rect is set to the whole new picture, which may differ in size from the one before.
    // Switching to display 0 afterwards also brings back a bone that was hidden with index -1.
    skin->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
    bone->changeDisplayWithIndex(0, true);
    return true;
}

// With the root "content/makeup", type "lips" and n 3, k 2 gives "content/makeup/lips/3_2.png" and
// k 0 gives "content/makeup/lips/3.png".
std::string MakeUpLayer::itemPicture(const std::string& type, long n, int k) {
    const std::string root = getMakeUpRootPath();
    char path[512];
    if (k > 0) {
        std::snprintf(path, sizeof path, "%s/%s/%ld_%d.png", root.c_str(), type.c_str(), n, k);
    } else {
        std::snprintf(path, sizeof path, "%s/%s/%ld.png", root.c_str(), type.c_str(), n);
    }
    return path;
}

void MakeUpLayer::changeClothes(const std::string& type, long n) {
    if (!model) {
        eng::log("MakeUpLayer::changeClothes: no model to dress with %s %ld", type.c_str(), n);
        return;
    }
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    // The first missing number ends the loop: with bones _1, _2 and _4, the last is not reached.
    for (int k = 1;; ++k) {
        eng::Bone* bone = findBone(type + "_" + std::to_string(k));
        if (!bone) break;
        // Probed first: most types have one picture per item, so the numbered one is often absent.
        std::string picture = itemPicture(type, n, k);
        if (!files.isFileExist(picture) && k == 1) picture = itemPicture(type, n, 0);
        // A file that exists but does not load counts as not shown too. For n 5 with only 5.png
        // and 5_2.png present, bone 1 shows 5.png, bone 2 shows 5_2.png and bone 3 keeps its
        // display.
        const bool shown = files.isFileExist(picture) && showPictureOnBone(bone, picture);
        if (!shown && k == 1) bone->changeDisplayWithIndex(-1, true);
    }
    // Done after the loop, when the skins have taken their new textures and may have been the last
    // users of the old ones.
    eng::TextureCache::getInstance().removeUnusedTextures();
}

void MakeUpLayer::changeBoneSkin(const std::string& boneName, const std::string& file) {
    eng::Bone* bone = findBone(boneName);
    if (bone && !showPictureOnBone(bone, file)) {
        eng::log("MakeUpLayer::changeBoneSkin: %s not loaded; bone %s keeps its picture", file.c_str(),
                 boneName.c_str());
    }
}

eng::Sprite* MakeUpLayer::getMakeUpSprite(const std::string& boneName) {
    const eng::Bone* bone = findBone(boneName);
    if (!bone) {
        eng::log("MakeUpLayer::getMakeUpSprite: the model has no bone %s; its picture is empty",
                 boneName.c_str());
        return transparentSprite({1, 1});
    }
    const ScribbleNode* painting = paintingOf(bone);
    if (!painting) {
        const eng::Node* display = bone->getDisplayRenderNode();
        return transparentSprite(display ? display->getContentSize() : eng::Size{1, 1});
    }
    // The canvas as stored, bottom row first; the flip shows it upright.
    const eng::Surface& canvas = painting->getCanvas()->getSprite()->getTexture()->getSurface();
    eng::RefPtr<eng::Texture> copy = textureOf(canvas.pixels.data(), canvas.width, canvas.height);
    // A failed copy falls back to a transparent sprite of the painting's size, so the capture
    // still has an entry for this bone.
    if (!copy) return transparentSprite(painting->getContentSize());
    eng::Sprite* sprite = eng::Sprite::createWithTexture(copy.get());
    sprite->setFlippedY(true);
    return sprite;
}

void MakeUpLayer::saveMakeUpInMap(MakeMap& map, bool /*mipmap*/) {
    // Clearing drops only the pointers. A caller that retained the sprites of an earlier capture
    // must release them before passing the same map again.
    map.clear();
    for (const std::string& name : saveBoneNames) map[name] = getMakeUpSprite(name);
}

bool MakeUpLayer::isToolAt(const Tool* tool, long page, long index) const {
    // The leading :: reaches the free function; without it the name would find this three-argument
    // member.
    return ::isToolAt(pageControl, tool, page, index);
}
