/*
 * Draws a background sprite with a cross sprite over it and shows the cross only while the box is
 * selected. A release runs the base handling, then flips the state through setSelected, then
 * reports the new state to the event callback.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"

namespace eng::ui {

CheckBox* CheckBox::create() {
    return eng::create<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    CheckBox* box = create();
    box->loadTextures(background, cross);
    return box;
}

bool CheckBox::init() {
    Widget::init();
    background_ = Sprite::create();
    cross_ = Sprite::create();
    addChild(background_);
    addChild(cross_);
    // Matches selected_, which starts false; from here on setSelected changes the two together.
    cross_->setVisible(false);
    setTouchEnabled(true);
    return true;
}

bool CheckBox::loadTextures(const std::string& background, const std::string& cross) {
    bool ok = true;
    if (!background.empty()) ok = loadTextureBackGround(background) && ok;
    if (!cross.empty()) ok = loadTextureFrontCross(cross) && ok;
    return ok;
}

bool CheckBox::loadTextureBackGround(const std::string& path) {
    if (!loadPicture(*background_, path)) return false;
    setContentSize(background_->getContentSize());
    // Moves the cross too, so the two pictures may be loaded in either order.
    centreRenderers();
    return true;
}

bool CheckBox::loadTextureFrontCross(const std::string& path) {
    if (!loadPicture(*cross_, path)) return false;
    centreRenderers();
    return true;
}

void CheckBox::centreRenderers() {
    const Vec2 centre{contentSize_.width / 2, contentSize_.height / 2};
    background_->setPosition(centre);
    cross_->setPosition(centre);
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    cross_->setVisible(selected);
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    setSelected(!selected_);
    // Reads selected_ after the flip, so the event names the state just entered.
    if (eventCallback_) eventCallback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace eng::ui
