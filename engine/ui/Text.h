#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A text widget. Without a text area it is as large as its text; with one, the text wraps to
// the area's width, starts at its top and is cut at its bottom (a zero side follows the text).
class Text : public Widget {
public:
    static Text* create();
    // `fontName` is a font file or a family name; unknown ones draw in the system font.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getSystemFontSize(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return textArea_; }

    Label* getVirtualRenderer() const { return label_; }

protected:
    Text() = default;
    friend struct eng::Creation;

private:
    void replaceLabel(Label* label);
    void fitToText();

    Label* label_ = nullptr;
    std::string fontName_;
    Size textArea_;
};

}  // namespace eng::ui
