/*
 * Sets up scenes, layers and colour-filled layers, sized to the director's visible area unless a
 * size is given. Each way of initialising a filled layer ends in the initWithColor that takes a
 * size; it stores the colour in the node's own colour and opacity fields, which draw turns into a
 * quad.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
    return eng::create<Scene>();
}

bool Scene::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    return eng::create<Layer>();
}

bool Layer::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create() {
    return eng::create<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return eng::createWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return eng::createWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    // Alpha 0 means draw adds nothing until the opacity is raised.
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size visible = Director::getInstance().getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named outright because a virtual init() would land in LayerColor::init, which leads back
    // here without end. It also sets the visible size, so the requested size has to be set after
    // it.
    Layer::init();
    setContentSize({width, height});
    // The displayed values are set too because draw reads those.
    color_ = displayedColor_ = {color.r, color.g, color.b};
    opacity_ = displayedOpacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (displayedOpacity_ == 0) return;
    QuadCommand quad;
    quad.size = contentSize_;
    quad.transform = nodeToWorld;
    quad.color = Color4B(displayedColor_, displayedOpacity_);
    quad.blend = blend_;
    renderer.addQuad(quad);
}

}  // namespace eng
