/*
 * Shows a percentage by cropping one sprite's picture and placing the sprite so that the visible
 * strip stays against one edge of the widget. Picture, percent and direction are stored
 * separately, and a change to one of them redraws from all three.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() {
    return eng::create<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& path, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(path);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    Widget::init();
    bar_ = Sprite::create();
    addChild(bar_);
    return true;
}

bool LoadingBar::loadTexture(const std::string& path) {
    if (!loadPicture(*bar_, path)) return false;
    // loadPicture has just undone the crop, so this is the whole picture's size; after showPercent
    // the sprite covers just the strip.
    pictureSize_ = bar_->getContentSize();
    setContentSize(pictureSize_);
    showPercent();
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    showPercent();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    showPercent();
}

void LoadingBar::showPercent() {
    const float shown = pictureSize_.width * percent_ / 100;
    const bool fromLeft = direction_ == Direction::LEFT;
    // A picture 200 wide at 25 percent shows 50: from the left the cut starts at 0, from the right
    // at 150 with the sprite's right edge placed at 200.
    const float left = fromLeft ? 0 : pictureSize_.width - shown;
    bar_->setTextureRect({left, 0, shown, pictureSize_.height});
    bar_->setAnchorPoint({fromLeft ? 0.0f : 1.0f, 0.5f});
    bar_->setPosition(fromLeft ? 0 : pictureSize_.width, pictureSize_.height / 2);
}

}  // namespace eng::ui
