/*
 * Wraps a system font label and keeps the widget's size in step with it: setters that can change
 * the extent of the text end in fitToText. init makes the first label, and the other methods rely
 * on it being there. Changing the font swaps the label for another that takes over its string,
 * size, area, alignment and colour.
 */
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

constexpr float kDefaultFontSize = 20;

}  // namespace

Text* Text::create() {
    return eng::create<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    Widget::init();
    replaceLabel(Label::createWithSystemFont("", fontName_, kDefaultFontSize));
    return true;
}

void Text::replaceLabel(Label* label) {
    if (label_) {
        // The colour is not among the creation arguments, so it is copied here, before removal can
        // destroy the old label.
        label->setTextColor(label_->getTextColor());
        label_->removeFromParent();
    }
    label_ = label;
    addChild(label_);
    fitToText();
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitToText();
}

void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    fitToText();
}

void Text::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    // A label keeps the font it was made with, so another font needs another label.
    replaceLabel(Label::createWithSystemFont(label_->getString(), fontName_, label_->getSystemFontSize(),
                                             label_->getDimensions(), label_->getHorizontalAlignment()));
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    fitToText();
}

void Text::setTextAreaSize(const Size& size) {
    textArea_ = size;
    label_->setDimensions(size.width, size.height);
    fitToText();
}

void Text::fitToText() {
    const Size& text = label_->getContentSize();
    // Each side is decided by itself: an area of 200 by 0 around text 48 high gives a widget of
    // 200 by 48.
    const Size size{textArea_.width > 0 ? textArea_.width : text.width,
                    textArea_.height > 0 ? textArea_.height : text.height};
    setContentSize(size);
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace eng::ui
