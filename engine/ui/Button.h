#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace eng::ui {

// A touchable picture with a normal, a pressed and a disabled look and an optional title. It is
// as large as its normal picture; a look without a picture shows the normal one.
class Button : public Widget {
public:
    static Button* create();
    // Pictures that cannot be loaded are left out; an empty path means none.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    // False when a picture that was asked for cannot be loaded.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& path);
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);

    // The picture nodes; actions may run on them.
    Sprite* getRendererNormal() const { return normal_; }
    Sprite* getRendererClicked() const { return pressed_; }
    Sprite* getRendererDisabled() const { return disabled_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // Null until a title is set.
    Label* getTitleRenderer() const { return title_; }

protected:
    Button() = default;
    friend struct eng::Creation;

    void onPressStateChanged() override { showLook(); }
    void onBrightStateChanged() override { showLook(); }

private:
    Label* titleLabel();
    void showLook();
    void centreRenderers();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool hasPressed_ = false;
    bool hasDisabled_ = false;
    Label* title_ = nullptr;
};

}  // namespace eng::ui
