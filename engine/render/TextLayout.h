#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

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

std::u32string decodeUtf8(const std::string& text);
// Lays UTF-8 text out in lines and rasterises it. Empty text gives an empty bitmap.
TextBitmap rasterizeText(Font& font, const std::string& text, const TextStyle& style);

}  // namespace eng
