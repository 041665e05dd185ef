#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A bar that shows the part of its picture given by a percent, from the left edge (or from the
// right). As large as the whole picture.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    // Without the picture when it cannot be loaded.
    static LoadingBar* create(const std::string& path, float percent = 0);
    bool init() override;

    // False when the picture cannot be loaded; the old one then stays.
    bool loadTexture(const std::string& path);
    // Clamped to 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Sprite* getVirtualRenderer() const { return bar_; }

protected:
    LoadingBar() = default;
    friend struct eng::Creation;

private:
    void showPercent();

    Sprite* bar_ = nullptr;
    Size pictureSize_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
