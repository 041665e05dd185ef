#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

// A box that a release inside it toggles. The touch callback hears the release (ENDED) before
// the toggle, so it reads the state before the tap; the event callback comes after the toggle
// with the new state. Setting the state from code calls neither. As large as its background.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // Pictures that cannot be loaded are left out.
    static CheckBox* create(const std::string& background, const std::string& cross);
    bool init() override;

    // False when a picture that was asked for cannot be loaded.
    bool loadTextures(const std::string& background, const std::string& cross);
    bool loadTextureBackGround(const std::string& path);
    bool loadTextureFrontCross(const std::string& path);
    Sprite* getRendererBackground() const { return background_; }
    Sprite* getRendererFrontCross() const { return cross_; }

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    CheckBox() = default;
    friend struct eng::Creation;
    void releaseUpEvent() override;

private:
    void centreRenderers();

    Sprite* background_ = nullptr;
    Sprite* cross_ = nullptr;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace eng::ui
