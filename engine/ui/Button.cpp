/*
 * Keeps three sprites on one centre and shows exactly one of them at a time, with a title label
 * that is made on first need. A successful load re-centres the renderers, and the normal picture
 * also sets the widget's size. Press changes, bright changes and newly loaded looks all end in
 * showLook, which picks the sprite from the widget's state and the two has flags.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"

namespace eng::ui {
namespace {

// Also what getTitleFontSize answers while there is no label: the size a label would start with.
constexpr float kDefaultTitleFontSize = 20;
constexpr int kTitleZ = 1;

}  // namespace

Button* Button::create() {
    return eng::create<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    Widget::init();
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    for (Sprite* sprite : {normal_, pressed_, disabled_}) addChild(sprite);
    setTouchEnabled(true);
    // Needs all three sprites, since showLook uses them without a null check.
    showLook();
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    bool ok = true;
    // The load stands left of &&, so a picture is still tried after an earlier one failed.
    if (!normal.empty()) ok = loadTextureNormal(normal) && ok;
    if (!pressed.empty()) ok = loadTexturePressed(pressed) && ok;
    if (!disabled.empty()) ok = loadTextureDisabled(disabled) && ok;
    return ok;
}

bool Button::loadTextureNormal(const std::string& path) {
    if (!loadPicture(*normal_, path)) return false;
    setContentSize(normal_->getContentSize());
    centreRenderers();
    return true;
}

bool Button::loadTexturePressed(const std::string& path) {
    if (!loadPicture(*pressed_, path)) return false;
    hasPressed_ = true;
    centreRenderers();
    // The button may already be held down while its picture arrives, so the look is chosen again.
    showLook();
    return true;
}

bool Button::loadTextureDisabled(const std::string& path) {
    if (!loadPicture(*disabled_, path)) return false;
    hasDisabled_ = true;
    centreRenderers();
    showLook();
    return true;
}

void Button::centreRenderers() {
    const Vec2 centre{contentSize_.width / 2, contentSize_.height / 2};
    for (Sprite* sprite : {normal_, pressed_, disabled_}) sprite->setPosition(centre);
    if (title_) title_->setPosition(centre);
}

// The two conditions exclude each other through isBright. A button that is not bright and has no
// disabled picture shows the normal one, even while highlighted.
void Button::showLook() {
    const bool showDisabled = !isBright() && hasDisabled_;
    const bool showPressed = isBright() && isHighlighted() && hasPressed_;
    normal_->setVisible(!showDisabled && !showPressed);
    pressed_->setVisible(showPressed);
    disabled_->setVisible(showDisabled);
}

// Every title setter comes through here, so setting just a size or colour also creates an empty
// label; the getters never create one.
Label* Button::titleLabel() {
    if (!title_) {
        title_ = Label::create("", kDefaultTitleFontSize);
        addChild(title_, kTitleZ);
        centreRenderers();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    titleLabel()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontSize(float size) {
    titleLabel()->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
    return title_ ? title_->getSystemFontSize() : kDefaultTitleFontSize;
}

void Button::setTitleColor(const Color3B& color) {
    titleLabel()->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!title_) return Color3B::WHITE;
    const Color4B& color = title_->getTextColor();
    return {color.r, color.g, color.b};
}

}  // namespace eng::ui
