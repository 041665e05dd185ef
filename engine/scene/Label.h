#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

namespace eng {

class Font;
class Texture;

// A line or block of text drawn with a TrueType font. The text is rasterised into a texture
// the next time it is drawn after a change, and drawn as one quad of its content size.
// Colour: the text colour, tinted by the node's displayed colour and opacity.
class Label : public Node {
public:
    // In the system font (DejaVu Sans).
    static Label* create(const std::string& text, float fontSize);
    // `font` is a font file (resource or absolute path) or a family name; anything that is not
    // a readable font file draws in the system font (said once per name, unless it is "DejaVu Sans").
    // `dimensions` width wraps, height cuts (0: fit).
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment alignment = TextHAlignment::LEFT);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return style_.fontSize; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.alignment; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return {style_.wrapWidth, style_.boxHeight}; }
    // False when no font could be found: the label then draws nothing.
    bool hasFont() const { return font_ != nullptr; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The rasterised text, made now if a change is pending; null for empty text or no font.
    Texture* getTexture();

private:
    Label() = default;
    void initWithFont(std::shared_ptr<Font> font, const std::string& text, const TextStyle& style);
    void layoutChanged();
    void regenerate();

    std::shared_ptr<Font> font_;
    std::string text_;
    TextStyle style_;
    Color4B textColor_ = Color4B::WHITE;
    RefPtr<Texture> texture_;
    bool dirty_ = true;
};

}  // namespace eng
