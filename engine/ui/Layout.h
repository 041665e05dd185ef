#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A panel: a widget that holds other widgets, places those with pinned edges by their layout
// margins, and may fill itself with a colour or a picture and clip what it holds to its box.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void setContentSize(const Size& size) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // Children are placed on the next visit.
    void requestDoLayout() { layoutDirty_ = true; }
    bool isLayoutDirty() const { return layoutDirty_; }
    // Places every child with a pinned edge now.
    void doLayout();
    // Places one child by its margin now; the others keep their places.
    void placeChild(Widget* child);

    // A solid colour behind the background picture and the children; none until one is set.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    bool hasBackGroundColor() const { return hasBackgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    // A picture centred on the panel at its own size, behind the children. False when it cannot
    // be loaded; the old one then stays.
    bool setBackGroundImage(const std::string& path);
    Sprite* getBackGroundImageRenderer() const { return backgroundImage_; }

    // Children are drawn and touched only inside the panel's box.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    // The panel's box in world coordinates.
    Rect getClippingRect() const;

protected:
    Layout() = default;
    friend struct eng::Creation;

private:
    void drawBackgroundColor(Renderer& renderer, const AffineTransform& toWorld);
    void centreBackgroundImage();

    bool layoutDirty_ = true;
    bool clippingEnabled_ = false;
    bool hasBackgroundColor_ = false;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    Sprite* backgroundImage_ = nullptr;
};

}  // namespace eng::ui
