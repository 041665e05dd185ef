/*
 * Shows text by rasterising it into a texture and drawing that as a single quad. A change to the
 * text, size, alignment or box measures the new layout at once through layoutChanged() but leaves
 * the pixels stale; getTexture() rebuilds them when they are next needed, usually from draw(). The
 * texture is white, so colour and opacity are applied per draw and changing them rebuilds nothing.
 * Fonts are looked up by name when the label is created, with the system font as the fallback.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/image/PixelMath.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace eng {
namespace {

constexpr const char* kSystemFontName = "DejaVu Sans";

// Looks at the name alone, not at the disk: "fonts/title.ttf" gives ".ttf" and counts, "Arial" has
// no extension and does not. It decides just how a failed lookup is reported.
bool namesFontFile(const std::string& font) {
    const std::string extension = std::filesystem::path(font).extension().string();
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// A font file when `font` names one that opens; the system font otherwise (said once per name).
// A family name that is no file here is a choice of look, not a missing asset.
std::shared_ptr<Font> fontNamed(const std::string& font) {
    if (font.empty() || font == kSystemFontName) return Font::systemFont();
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(font);
    if (!fullPath.empty()) {
        if (auto opened = Font::open(fullPath)) return opened;
    }
    static std::set<std::string> reported;
    if (reported.insert(font).second) {
        const std::string fallback = std::string("drawing it in ") + kSystemFontName;
        // A name with a font extension that is found nowhere is reported as a missing asset. A
        // family name, or a file that exists but does not open as a font, gets the plain message.
        if (fullPath.empty() && namesFontFile(font)) {
            logAssetNotLoaded("font", font, "no such font file; " + fallback);
        } else {
            log("font: %s is not a font file here; %s", font.c_str(), fallback.c_str());
        }
    }
    return Font::systemFont();
}

}  // namespace

Label* Label::create(const std::string& text, float fontSize) {
    auto* label = new Label();
    label->initWithFont(Font::systemFont(), text, {.fontSize = fontSize});
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment alignment) {
    auto* label = new Label();
    label->initWithFont(fontNamed(font), text,
                        {.fontSize = fontSize,
                         .alignment = alignment,
                         .wrapWidth = dimensions.width,
                         .boxHeight = dimensions.height});
    label->autorelease();
    return label;
}

Label::~Label() = default;

void Label::initWithFont(std::shared_ptr<Font> font, const std::string& text, const TextStyle& style) {
    init();
    font_ = std::move(font);
    text_ = text;
    style_ = style;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Comes last because it measures with the font, text and style set above.
    layoutChanged();
}

void Label::setString(const std::string& text) {
    // Setting the same text again, as a counter refreshed on each tick may do, costs neither a
    // measurement nor a new texture.
    if (text == text_) return;
    text_ = text;
    layoutChanged();
}

void Label::setSystemFontSize(float fontSize) {
    style_.fontSize = fontSize;
    layoutChanged();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    style_.alignment = alignment;
    layoutChanged();
}

void Label::setDimensions(float width, float height) {
    style_.wrapWidth = width;
    style_.boxHeight = height;
    layoutChanged();
}

// The size is known at once, so that callers can place the label; the pixels wait for the draw.
void Label::layoutChanged() {
    // Several changes before a draw are measured one by one but rasterised once.
    dirty_ = true;
    setContentSize(font_ ? measureText(*font_, text_, style_) : Size::ZERO);
}

void Label::regenerate() {
    // Cleared before the early returns, so that a label with nothing to show is not rasterised
    // again on each draw. The old texture goes too, or emptied text would keep showing its former
    // pixels.
    dirty_ = false;
    texture_.reset();
    if (!font_) return;
    const TextBitmap bitmap = rasterizeText(*font_, text_, style_);
    if (bitmap.coverage.empty()) return;
    // White text, premultiplied: every channel carries the coverage; the draw tints it.
    std::vector<uint8_t> pixels(bitmap.coverage.size() * 4);
    // Pixel i starts at byte i * 4. A coverage of 128 becomes 128, 128, 128, 128, which is white
    // at about half opacity.
    for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
        std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(i * 4), 4, bitmap.coverage[i]);
    }
    auto texture = RefPtr<Texture>::adopt(new Texture());
    // If this fails, texture_ stays null and draw() skips the label until the next change.
    if (texture->initWithPremultipliedPixels(pixels.data(), bitmap.width, bitmap.height)) texture_ = texture;
}

Texture* Label::getTexture() {
    if (dirty_) regenerate();
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* texture = getTexture();
    if (!texture) return;
    QuadCommand quad;
    quad.texture = texture;
    quad.textureRect = {Vec2::ZERO, texture->getContentSize()};
    // The whole texture is fitted to the size measured in layoutChanged(), so the drawn text fills
    // the box that callers used for placement.
    quad.size = getContentSize();
    quad.transform = nodeToWorld;
    // Tint and opacity multiply the text colour: a red of 255 under a tint of 128 gives 128. The
    // node's opacity goes into alpha alone.
    const Color3B& tint = getDisplayedColor();
    quad.color = {mulDiv255(textColor_.r, tint.r), mulDiv255(textColor_.g, tint.g),
                  mulDiv255(textColor_.b, tint.b), mulDiv255(textColor_.a, getDisplayedOpacity())};
    renderer.addQuad(quad);
}

}  // namespace eng
