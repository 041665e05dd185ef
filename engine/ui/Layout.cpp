/*
 * Places pinned children from their margins and draws the panel's fill, picture and children in
 * that order. Adding a child or changing the size only marks the layout dirty; the next visit of a
 * visible panel does the placing, unless doLayout is called sooner. The place functions return the
 * anchor point's coordinate, not the box's corner, because that is what setPosition is given.
 */
#include "engine/ui/Layout.h"

#include <climits>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"

namespace eng::ui {
namespace {

// With a parent 200 wide, a child 40 wide, anchor 0.5 and a right margin of 10, RIGHT gives 200 -
// 10 - 20 = 170, so the box spans 150 to 190.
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

// The y axis points up, so TOP measures down from the parent's height while BOTTOM counts from 0.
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

// Below every child, whatever z order the children use.
constexpr int kBackgroundImageZ = INT_MIN;

}  // namespace

Layout* Layout::create() {
    return eng::create<Layout>();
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
    // Comes first, because centring the picture reads the new contentSize_.
    Widget::setContentSize(size);
    centreBackgroundImage();
    requestDoLayout();
}

void Layout::placeChild(Widget* child) {
    // Margins are measured against this panel's box, so a widget held by another parent is left
    // alone.
    if (!child || child->getParent() != this) return;
    const Size& size = child->getContentSize();
    const Vec2& anchor = child->getAnchorPoint();
    const Margin& margin = child->getLayoutMargin();
    const Vec2& position = child->getPosition();
    const float x =
        placeX(child->getHorizontalPin(), margin, contentSize_.width, size.width, anchor.x, position.x);
    const float y =
        placeY(child->getVerticalPin(), margin, contentSize_.height, size.height, anchor.y, position.y);
    // An axis without a pin gets its own coordinate back, so a child with no pins is never moved.
    if (x != position.x || y != position.y) child->setPosition(x, y);
}

void Layout::doLayout() {
    // Cleared before the placing, so a request made while children move is kept for the next
    // visit.
    layoutDirty_ = false;
    for (Node* child : children_) {
        // Children that are not widgets, such as the background sprite, have no margins and are
        // passed over.
        if (auto* widget = dynamic_cast<Widget*>(child)) placeChild(widget);
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden panel keeps its dirty flag and is laid out once it is visible again.
    if (!visible_) return;
    if (layoutDirty_) doLayout();
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Rect box = toWorld.apply(Rect(0, 0, contentSize_.width, contentSize_.height));
    // Pushed before the fill, so the clip covers the background as well as the children.
    if (clippingEnabled_) renderer.pushClip(box);
    drawBackgroundColor(renderer, toWorld);
    Widget::visit(renderer, parentToWorld);
    if (clippingEnabled_) renderer.popClip();
}

void Layout::drawBackgroundColor(Renderer& renderer, const AffineTransform& toWorld) {
    if (!hasBackgroundColor_) return;
    // Scales the fill's opacity by the panel's and drops the fraction: 128 * 128 / 255 gives 64.
    // The colour channels below are tinted in the same way.
    const auto alpha = static_cast<uint8_t>(backgroundOpacity_ * displayedOpacity_ / 255);
    if (alpha == 0) return;
    QuadCommand quad;
    quad.size = contentSize_;
    quad.transform = toWorld;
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

bool Layout::setBackGroundImage(const std::string& path) {
    // The sprite is made once and reused by later calls; it stays attached even if its first load
    // fails.
    if (!backgroundImage_) {
        backgroundImage_ = Sprite::create();
        // Past the layout's own addChild, which a scroll view sends to its inner container.
        Widget::addChild(backgroundImage_, kBackgroundImageZ);
    }
    if (!loadPicture(*backgroundImage_, path)) return false;
    centreBackgroundImage();
    return true;
}

void Layout::centreBackgroundImage() {
    // setContentSize calls this whether or not a picture was ever set, hence the null check.
    if (backgroundImage_) backgroundImage_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
}

Rect Layout::getClippingRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

}  // namespace eng::ui
