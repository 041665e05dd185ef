/*
 * Reads one picture twice: as the sprite that is drawn, and as an in-memory image whose pixels
 * decide whether a touch counts. To be claimed, a touch must first lie in the bounding box and
 * then hit a pixel that is opaque enough. A claimed touch greys the sprite until it ends. The
 * click callback depends only on the end point still being inside the box, so transparency no
 * longer matters there.
 */
#include "Classes/layer/ShapeButton.h"
#include "kit/util/TouchForwarding.h"

#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace {

// Pixels this faint count as empty space around the shape.
constexpr uint8_t kMaxTransparentAlpha = 50;

}  // namespace

ShapeButton* ShapeButton::create(const std::string& path) {
    auto* button = new ShapeButton();
    if (!button->initWithFile(path)) {
        // Not autoreleased yet, so the failed button has to be deleted directly.
        delete button;
        return nullptr;
    }
    button->initButton(path);
    button->autorelease();
    return button;
}

ShapeButton::~ShapeButton() {
    if (hitImage) hitImage->release();
}

void ShapeButton::initButton(const std::string& path) {
    forwardTouchesTo(this);

    // A repeated call replaces the pixels, so the reference to the earlier image is given up
    // first.
    if (hitImage) hitImage->release();
    hitImage = new eng::Image();
    hitImage->initWithImageFile(path);
}

bool ShapeButton::onTouchBegan(eng::Touch* touch, eng::Event*) {
    pressed = false;
    if (!isInsideBox(touch)) return false;
    touchedColor = pixelUnder(touch);
    // Alpha 50 lets the touch fall through; 51 claims it.
    if (touchedColor.a > kMaxTransparentAlpha) {
        pressed = true;
        setColor(eng::Color3B::GRAY);
    }
    return pressed;
}

void ShapeButton::onTouchMoved(eng::Touch*, eng::Event*) {}

void ShapeButton::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (isInsideBox(touch) && clickCallback) clickCallback(this);
    setColor(eng::Color3B::WHITE);
}

bool ShapeButton::isInsideBox(const eng::Touch* touch) const {
    const eng::Vec2 location =
        parent_ ? parent_->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(location);
}

eng::Color4B ShapeButton::pixelUnder(const eng::Touch* touch) const {
    // Rows of the picture count from the top, the node's y from the bottom; the far edges of the
    // box still read the last column and row.
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    // In a picture 100 pixels wide, x = 100 would ask for column 100; the minimum turns it into
    // 99.
    const int column = std::min(static_cast<int>(local.x), hitImage->getWidth() - 1);
    const int row = std::min(static_cast<int>(contentSize_.height - local.y), hitImage->getHeight() - 1);
    return hitImage->getPixel(column, row);
}
