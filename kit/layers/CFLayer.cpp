/*
 * Builds three stacked child layers, routes added nodes into them and answers the back key through
 * a replaceable function. The layers exist only after init, and registration for the key lasts
 * from onEnter to onExit.
 */
#include "kit/layers/CFLayer.h"

#include "engine/base/Log.h"
#include "kit/layers/KeypadDispatchCenter.h"

bool CFLayer::init() {
    if (!eng::Layer::init()) return false;
    bgLayer_ = addPlainLayer(kBgLayerZ);
    contentLayer_ = addPlainLayer(kContentLayerZ);
    uiLayer_ = addPlainLayer(kUILayerZ);
    backFunc_ = nullptr;
    // A layer that could not be made is null here and fails the whole init.
    return bgLayer_ && contentLayer_ && uiLayer_;
}

eng::Layer* CFLayer::addPlainLayer(int zOrder) {
    eng::Layer* layer = eng::Layer::create();
    if (!layer) return nullptr;
    layer->setPosition(eng::Vec2::ZERO);
    // The member pointers are plain, so they rely on the layers staying attached as children.
    addChild(layer, zOrder);
    return layer;
}

void CFLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    eng::Layer::onEnter();
}

void CFLayer::onExit() {
    // The centre was given a plain `this`, so each registration needs its removal.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    eng::Layer::onExit();
}

bool CFLayer::onBackKeyDown() {
    return backFunc_ ? backFunc_() : false;
}

// `which` names the public method, so the log shows which call dropped its node.
void CFLayer::addToLayer(eng::Layer* layer, eng::Node* node, int zOrder, int tag, const char* which) {
    if (!node) {
        eng::log("CFLayer::%s: null node ignored", which);
        return;
    }
    if (!layer) {
        eng::log("CFLayer::%s: the layer is not initialised; node ignored", which);
        return;
    }
    layer->addChild(node, zOrder, tag);
}

void CFLayer::addToBgLayer(eng::Node* node, int zOrder, int tag) {
    addToLayer(bgLayer_, node, zOrder, tag, "addToBgLayer");
}

void CFLayer::addToContentLayer(eng::Node* node, int zOrder, int tag) {
    addToLayer(contentLayer_, node, zOrder, tag, "addToContentLayer");
}

void CFLayer::addToUILayer(eng::Node* node, int zOrder, int tag) {
    addToLayer(uiLayer_, node, zOrder, tag, "addToUILayer");
}
