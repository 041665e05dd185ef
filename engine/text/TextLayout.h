#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

// Font sizes are held to 0..512 and bitmaps to 4096 pixels each way; text beyond is cut.
struct TextStyle {
    float fontSize = 12;
    TextHAlignment alignment = TextHAlignment::LEFT;
    // Lines wider than this wrap at spaces (a longer word breaks between letters); 0 never wraps.
    // When set, it is also the width of the bitmap, so that alignment has a box to act in.
    float wrapWidth = 0;
    // The bitmap's height; 0 fits the lines. Text starts at the top and is cut at the bottom.
    float boxHeight = 0;
};

// Text coverage, row 0 at the top: one byte per pixel.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;

    uint8_t at(int x, int y) const {
        return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

struct TextLine {
    std::u32string text;
    float width = 0;
};

// UTF-8 text broken into lines, and the size of the bitmap that holds them.
struct TextBlock {
    std::vector<TextLine> lines;
    float boxWidth = 0;  // the width that alignment works in
    float lineHeight = 0;
    int width = 0;
    int height = 0;
};

std::u32string decodeUtf8(const std::string& text);
TextBlock layOutText(Font& font, const std::string& text, const TextStyle& style);
// The bitmap size that rasterizeText gives, without drawing; zero for empty text.
Size measureText(Font& font, const std::string& text, const TextStyle& style);
// Lays the text out and rasterises it. Empty text gives an empty bitmap.
TextBitmap rasterizeText(Font& font, const std::string& text, const TextStyle& style);

}  // namespace eng
