/*
 * Maps points of the design onto the visible area of the engine's view. The design size lives in
 * one static value, while the visible size and origin are asked of the view on every call, so
 * results follow a changed view. Without a view the design size and a zero origin stand in.
 * getPositionAdapted does the mapping for the other placing methods.
 */
#include "kit/util/CMVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Returned as a mutable reference so that setupVisibleRect can replace it; 640 by 960 holds until
// then.
eng::Size& designSize() {
    static eng::Size size{640, 960};
    return size;
}

// `extra` is the visible length beyond the design length on this axis.
float adaptAxis(float design, float extra, bool anchoredLow, bool anchoredHigh) {
    // With a design width of 640 and a visible width of 720, extra is 80: x = 100 stays 100 when
    // anchored left, becomes 180 anchored right and 140 unanchored.
    if (anchoredLow) return design;
    if (anchoredHigh) return design + extra;
    return design + extra / 2;
}

}  // namespace

void CMVisibleRect::setupVisibleRect(float designWidth, float designHeight) {
    if (designWidth <= 0 || designHeight <= 0) {
        eng::log("CMVisibleRect::setupVisibleRect: design size %gx%g ignored", designWidth, designHeight);
        return;
    }
    // Stored before the view is looked up, so the size also holds when there is no view yet.
    designSize() = {designWidth, designHeight};
    if (eng::View* view = eng::Director::getInstance().getView()) {
        view->setDesignResolutionSize(designSize());
    } else {
        eng::log("CMVisibleRect::setupVisibleRect: no view yet; visible area follows the design size");
    }
}

eng::Size CMVisibleRect::getVisibleSize() {
    const eng::View* view = eng::Director::getInstance().getView();
    return view ? view->getVisibleSize() : designSize();
}

eng::Vec2 CMVisibleRect::getVisibleOrigin() {
    const eng::View* view = eng::Director::getInstance().getView();
    return view ? view->getVisibleOrigin() : eng::Vec2::ZERO;
}

eng::Rect CMVisibleRect::getVisibleRect() {
    return {getVisibleOrigin(), getVisibleSize()};
}

const eng::Size& CMVisibleRect::getDesignSize() {
    return designSize();
}

eng::Vec2 CMVisibleRect::getDesignCenter() {
    return {designSize().width / 2, designSize().height / 2};
}

eng::Vec2 CMVisibleRect::getDesignOffset() {
    const eng::Size extra = getVisibleSize() - designSize();
    return {extra.width / 2, extra.height / 2};
}

float CMVisibleRect::getRealDesignScale() {
    const eng::View* view = eng::Director::getInstance().getView();
    return view ? 1.0f / view->getScale() : 1.0f;
}

eng::Vec2 CMVisibleRect::getPositionAdapted(const eng::Vec2& designPoint, int borderX, int borderY) {
    const eng::Size extra = getVisibleSize() - designSize();
    const eng::Vec2 origin = getVisibleOrigin();
    // Codes are compared for equality, not as bit flags: a combined value such as left | top
    // matches no border and leaves the axis unanchored.
    return {
        origin.x + adaptAxis(designPoint.x, extra.width, borderX == kBorderLeft, borderX == kBorderRight),
        origin.y + adaptAxis(designPoint.y, extra.height, borderY == kBorderBottom, borderY == kBorderTop)};
}

eng::Rect CMVisibleRect::getRectAdapted(const eng::Rect& designRect, int borderX, int borderY) {
    // Only the origin moves, so a rectangle touching the right edge of the design still touches
    // the visible right edge when anchored there.
    return {getPositionAdapted(designRect.origin, borderX, borderY), designRect.size};
}

void CMVisibleRect::setPosition(eng::Node* node, float x, float y, int borderX, int borderY) {
    if (!node) {
        eng::log("CMVisibleRect::setPosition: null node");
        return;
    }
    const eng::Vec2 adapted = getPositionAdapted({x, y}, borderX, borderY);
    const eng::Vec2 origin = getVisibleOrigin();
    const eng::Size visible = getVisibleSize();
    // An anchored coordinate is a distance from its edge: 0 against the right or top edge is on it.
    const float worldX = borderX == kBorderRight ? origin.x + visible.width - x : adapted.x;
    // Bottom and left need no such case, since their adapted value is already origin plus
    // distance. In a 720 wide area with origin 0, x = 20 against the right edge gives 700 here,
    // where setPositionAdapted with a 640 design gives 100.
    const float worldY = borderY == kBorderTop ? origin.y + visible.height - y : adapted.y;
    node->setPosition(worldX, worldY);
}

void CMVisibleRect::setPositionAdapted(eng::Node* node, const eng::Vec2& designPoint, int borderX,
                                       int borderY) {
    if (!node) {
        eng::log("CMVisibleRect::setPositionAdapted: null node");
        return;
    }
    node->setPosition(getPositionAdapted(designPoint, borderX, borderY));
}
