/*
 * Builds a layer from a layout file and gives scenes a replaceable background and a way to wire a
 * group of buttons. A layout or picture that does not load is logged and the layer carries on, so
 * initWithFile can return true with `rootWidget_` null.
 */
#include "kit/layers/StudioLayer.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "kit/util/CMVisibleRect.h"

bool StudioLayer::initWithFile(const std::string& layoutPath) {
    if (!CFLayer::init()) return false;
    rootWidget_ = eng::ui::LayoutReader::widgetFromJsonFile(layoutPath);
    if (rootWidget_) {
        addToUILayer(rootWidget_, 0, 0);
    } else {
        eng::log("StudioLayer: layout %s not loaded; the layer has no widgets", layoutPath.c_str());
    }
    return true;
}

void StudioLayer::setBackground(const std::string& imagePath) {
    if (background_) {
        eng::Texture* texture = eng::TextureCache::getInstance().addImage(imagePath);
        if (!texture) {
            eng::log("StudioLayer::setBackground: %s not loaded; the background stays", imagePath.c_str());
            return;
        }
        background_->setTexture(texture);
        // The existing sprite keeps its place and parent; only its picture changes, and the rect
        // is reset so that one of another size shows whole.
        background_->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
        return;
    }
    background_ = eng::Sprite::create(imagePath);
    if (!background_) {
        eng::log("StudioLayer::setBackground: %s not loaded; no background", imagePath.c_str());
        return;
    }
    CMVisibleRect::setPositionAdapted(background_, CMVisibleRect::getDesignCenter());
    addToBgLayer(background_, 0, 0);
}

void StudioLayer::setBtnClickCall(eng::Node* node, const TouchCallback& callback) {
    if (!node) return;
    // Only buttons among the node's children get the callback; the node itself is not wired, even
    // if it is a button.
    for (eng::Node* child : eng::ui::Helper::childrenOf(node)) {
        if (auto* button = dynamic_cast<eng::ui::Button*>(child)) button->addTouchEventListener(callback);
    }
}
