#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng::ui {
namespace {

float placeX(HorizontalPin pin, const Margin& margin, float parentWidth, float width, float anchorX,
             float x) {
    switch (pin) {
        case HorizontalPin::LEFT:
            return margin.left + anchorX * width;
        case HorizontalPin::RIGHT:
            return parentWidth - margin.right - (1 - anchorX) * width;
        case HorizontalPin::CENTER:
            return parentWidth / 2 + (anchorX - 0.5f) * width + margin.left - margin.right;
        case HorizontalPin::NONE:
            break;
    }
    return x;
}

float placeY(VerticalPin pin, const Margin& margin, float parentHeight, float height, float anchorY,
             float y) {
    switch (pin) {
        case VerticalPin::BOTTOM:
            return margin.bottom + anchorY * height;
        case VerticalPin::TOP:
            return parentHeight - margin.top - (1 - anchorY) * height;
        case VerticalPin::CENTER:
            return parentHeight / 2 + (anchorY - 0.5f) * height + margin.bottom - margin.top;
        case VerticalPin::NONE:
            break;
    }
    return y;
}

}  // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->init();
    layout->autorelease();
    return layout;
}

bool Layout::init() {
    Widget::init();
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    requestDoLayout();
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    requestDoLayout();
}

void Layout::placeChild(Widget* child) {
    if (!child || child->getParent() != this) return;
    const Size& size = child->getContentSize();
    const Vec2& anchor = child->getAnchorPoint();
    const Margin& margin = child->getLayoutMargin();
    const Vec2& position = child->getPosition();
    const float x =
        placeX(child->getHorizontalPin(), margin, contentSize_.width, size.width, anchor.x, position.x);
    const float y =
        placeY(child->getVerticalPin(), margin, contentSize_.height, size.height, anchor.y, position.y);
    if (x != position.x || y != position.y) child->setPosition(x, y);
}

void Layout::doLayout() {
    layoutDirty_ = false;
    for (Node* child : children_) {
        if (auto* widget = dynamic_cast<Widget*>(child)) placeChild(widget);
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    if (layoutDirty_) doLayout();
    if (!clippingEnabled_) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClip(toWorld.apply(Rect(0, 0, contentSize_.width, contentSize_.height)));
    Widget::visit(renderer, parentToWorld);
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasBackgroundColor_) return;
    const auto alpha = static_cast<uint8_t>(backgroundOpacity_ * displayedOpacity_ / 255);
    if (alpha == 0) return;
    QuadCommand quad;
    quad.size = contentSize_;
    quad.transform = nodeToWorld;
    const Color3B tinted{static_cast<uint8_t>(backgroundColor_.r * displayedColor_.r / 255),
                         static_cast<uint8_t>(backgroundColor_.g * displayedColor_.g / 255),
                         static_cast<uint8_t>(backgroundColor_.b * displayedColor_.b / 255)};
    quad.color = Color4B(tinted, alpha);
    renderer.addQuad(quad);
}

void Layout::setBackGroundColor(const Color3B& color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
}

Rect Layout::getClippingRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

}  // namespace eng::ui
