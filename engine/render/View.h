#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng {

// The screen: a frame of pixels and the design size it shows. The visible size is the frame
// divided by the smaller of the two ratios frame / design, so it covers the design size on
// both axes; world coordinates run from (0, 0) at the bottom left to the visible size.
class View {
public:
    // Without a frame size the view takes the default one, which the host sets from its window
    // before the game creates its view.
    explicit View(std::string title);
    View(std::string title, Size frameSize);

    static void setDefaultFrameSize(const Size& frameSize);
    static Size getDefaultFrameSize();

    const std::string& getTitle() const { return title_; }
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(const Size& designSize);
    const Size& getDesignResolutionSize() const { return designSize_; }
    const Size& getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels per world unit.
    float getScale() const { return scale_; }

    // A point of the frame in pixels, top-left origin, in world coordinates.
    Vec2 frameToWorld(const Vec2& pixel) const;
    AffineTransform worldToFrame() const;

    Surface& framebuffer() { return framebuffer_; }
    const Surface& framebuffer() const { return framebuffer_; }

private:
    void updateScale();

    std::string title_;
    Size frameSize_;
    Size designSize_;
    Size visibleSize_;
    float scale_ = 1;
    Surface framebuffer_;
};

}  // namespace eng
