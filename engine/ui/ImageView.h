#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A picture as a widget, as large as its picture.
class ImageView : public Widget {
public:
    static ImageView* create();
    // Without the picture when it cannot be loaded.
    static ImageView* create(const std::string& path);
    bool init() override;

    // False when the picture cannot be loaded; the old one then stays.
    bool loadTexture(const std::string& path);
    Sprite* getVirtualRenderer() const { return image_; }

protected:
    ImageView() = default;
    friend struct eng::Creation;

private:
    Sprite* image_ = nullptr;
};

}  // namespace eng::ui
