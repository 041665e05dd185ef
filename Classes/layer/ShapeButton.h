#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// A picture that acts as a button only where it is opaque (alpha above 50), so that irregular
// shapes can be tapped precisely. A touch on a transparent part passes to what lies below.
class ShapeButton : public eng::Sprite {
public:
    // Null when the picture cannot be loaded.
    static ShapeButton* create(const std::string& path);
    ~ShapeButton() override;

    // Listens for touches and keeps the picture's pixels for the hit test.
    void initButton(const std::string& path);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    // Also for cancelled touches.
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    bool isPressed() const { return pressed; }
    // The pixel under the last touch that began inside the button's box.
    const eng::Color4B& getTouchedColor() const { return touchedColor; }

    // Runs when a claimed touch ends inside the button's box.
    std::function<void(ShapeButton*)> clickCallback;

protected:
    ShapeButton() = default;

private:
    bool isInsideBox(const eng::Touch* touch) const;
    eng::Color4B pixelUnder(const eng::Touch* touch) const;

    eng::Image* hitImage = nullptr;
    bool pressed = false;
    eng::Color4B touchedColor{0, 0, 0, 0};
};
