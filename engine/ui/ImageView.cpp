/*
 * Shows one picture through a child sprite, and takes its size from that picture on each
 * successful load.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"

namespace eng::ui {

ImageView* ImageView::create() {
    return eng::create<ImageView>();
}

ImageView* ImageView::create(const std::string& path) {
    ImageView* view = create();
    view->loadTexture(path);
    return view;
}

bool ImageView::init() {
    Widget::init();
    image_ = Sprite::create();
    addChild(image_);
    return true;
}

bool ImageView::loadTexture(const std::string& path) {
    // Leaves before the size and position change, so a failed load does not disturb the box.
    if (!loadPicture(*image_, path)) return false;
    const Size& size = image_->getContentSize();
    setContentSize(size);
    image_->setPosition(size.width / 2, size.height / 2);
    return true;
}

}  // namespace eng::ui
