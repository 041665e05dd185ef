/*
 * Turns UTF-8 text into lines, a size and an 8-bit coverage bitmap. layOutText limits the style,
 * selects the font size, decodes the text, splits it at newlines and wraps it when a wrap width is
 * given. measureText and rasterizeText both start from that layout, so a measured size matches the
 * bitmap. Measuring and drawing read the size last selected on the Font, so nothing may change it
 * between layout and drawing.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A text bitmap stays within this many pixels each way and a font within this size: nothing the
// game shows comes near them, and a broken layout asking for more must not ask for gigabytes.
constexpr float kLargestSide = 4096;
constexpr float kLargestFontSize = 512;

// NaN gives the lower bound.
float within(float value, float low, float high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

// Zero has a meaning for both box sides: no wrapping for the width, and a height that follows the
// lines. A negative or NaN value therefore falls back to those.
TextStyle heldToLimits(TextStyle style) {
    style.fontSize = within(style.fontSize, 0, kLargestFontSize);
    style.wrapWidth = within(style.wrapWidth, 0, kLargestSide);
    style.boxHeight = within(style.boxHeight, 0, kLargestSide);
    return style;
}

// How many continuation bytes follow a UTF-8 lead byte; -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 matches 110xxxxx and takes one more
    // byte, 0xE2 matches 1110xxxx and takes two. A continuation byte such as 0x82 matches none.
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

// Adds advances and pair kerning exactly as drawLine moves its pen, so widths agree with what is
// drawn. Asking for an advance also rasterises the glyph, which drawing later finds cached.
float measure(Font& font, const std::u32string& text) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) width += font.kerning(text[i - 1], text[i]);
        width += font.glyph(text[i]).advance;
    }
    return width;
}

void trimTrailingSpaces(std::u32string& text) {
    while (!text.empty() && text.back() == U' ') text.pop_back();
}

// Breaks a word that alone is wider than the line into pieces that fit (at least one letter each).
std::vector<std::u32string> splitLongWord(Font& font, const std::u32string& word, float maxWidth) {
    std::vector<std::u32string> pieces(1);
    for (char32_t c : word) {
        std::u32string candidate = pieces.back() + c;
        // The first letter of a piece is accepted even when it is too wide by itself; otherwise an
        // empty piece would be left behind.
        if (!pieces.back().empty() && measure(font, candidate) > maxWidth) {
            pieces.emplace_back(1, c);
        } else {
            pieces.back() = std::move(candidate);
        }
    }
    return pieces;
}

std::vector<std::u32string> splitWords(const std::u32string& paragraph) {
    // Each word carries the spaces that follow it, so that joining words restores the paragraph.
    std::vector<std::u32string> words;
    std::u32string current;
    for (char32_t c : paragraph) {
        // A word ends where a letter follows a space: "a  b c" gives "a  ", "b " and "c". Leading
        // spaces become a word of their own.
        if (c != U' ' && !current.empty() && current.back() == U' ') {
            words.push_back(std::move(current));
            current.clear();
        }
        current += c;
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

void wrapParagraph(Font& font, const std::u32string& paragraph, float maxWidth,
                   std::vector<TextLine>& lines) {
    std::u32string line;
    auto flush = [&] {
        // Trimmed before measuring, so spaces at a break do not shift centred or right-aligned
        // lines.
        trimTrailingSpaces(line);
        lines.push_back({line, measure(font, line)});
        line.clear();
    };
    for (const std::u32string& word : splitWords(paragraph)) {
        std::u32string bare = word;
        trimTrailingSpaces(bare);
        // Fit is tested without the word's trailing spaces, which may hang past the edge. With
        // 10-pixel letters and spaces and a width of 50, "abc def" would need 70, so "abc" is
        // flushed at width 30 and "def" starts the next line.
        if (!line.empty() && measure(font, line + bare) > maxWidth) flush();
        if (line.empty() && measure(font, bare) > maxWidth) {
            std::vector<std::u32string> pieces = splitLongWord(font, bare, maxWidth);
            for (size_t i = 0; i + 1 < pieces.size(); ++i) {
                line = pieces[i];
                flush();
            }
            // The last piece stays open, with the word's spaces put back, so that following words
            // can join it.
            line = pieces.back() + word.substr(bare.size());
        } else {
            line += word;
        }
    }
    // Also gives an empty paragraph its one empty line, which keeps blank lines in the text.
    flush();
}

std::vector<TextLine> layOut(Font& font, const std::u32string& text, float wrapWidth) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
        if (wrapWidth > 0) {
            wrapParagraph(font, paragraph, wrapWidth, lines);
        } else {
            lines.push_back({paragraph, measure(font, paragraph)});
        }
        if (end == std::u32string::npos) break;
        // May equal the text's length, which find and substr accept: "a\n" yields "a" and then an
        // empty line.
        start = end + 1;
    }
    return lines;
}

float alignedStart(TextHAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case TextHAlignment::CENTER:
            // Rounded down to whole pixels: a 50 wide line in a box of 101 starts at 25. A line
            // wider than the box gives a negative start, and blitGlyph cuts off what falls
            // outside.
            return std::floor((boxWidth - lineWidth) / 2);
        case TextHAlignment::RIGHT:
            return std::floor(boxWidth - lineWidth);
        case TextHAlignment::LEFT:
            break;
    }
    return 0;
}

void blitGlyph(const Glyph& glyph, int penX, int baseline, TextBitmap& bitmap) {
    for (int row = 0; row < glyph.height; ++row) {
        // Rows count downwards while top counts up from the baseline: with baseline 20 and top 15
        // the first row is y = 5.
        const int y = baseline - glyph.top + row;
        if (y < 0 || y >= bitmap.height) continue;
        for (int column = 0; column < glyph.width; ++column) {
            const int x = penX + glyph.left + column;
            if (x < 0 || x >= bitmap.width) continue;
            uint8_t& target = bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + x];
            const int sum = target + glyph.coverage[static_cast<size_t>(row * glyph.width + column)];
            // Overlapping glyphs add up and stop at 255; without the limit 200 + 100 would wrap to
            // 44.
            target = static_cast<uint8_t>(std::min(sum, 255));
        }
    }
}

void drawLine(Font& font, const TextLine& line, float startX, int baseline, TextBitmap& bitmap) {
    float pen = startX;
    for (size_t i = 0; i < line.text.size(); ++i) {
        if (i > 0) pen += font.kerning(line.text[i - 1], line.text[i]);
        const Glyph& glyph = font.glyph(line.text[i]);
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not build up along the line.
        blitGlyph(glyph, static_cast<int>(std::lround(pen)), baseline, bitmap);
        pen += glyph.advance;
    }
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = continuationBytes(lead);
        // A sequence cut off by the end of the text is replaced byte by byte: a final E2 82 gives
        // two replacement characters.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: five, four or three for one, two or three
        // continuation bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out += valid ? codepoint : kReplacement;
        // After a bad sequence only the lead is skipped, so a valid character starting inside it
        // is still read.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

TextBlock layOutText(Font& font, const std::string& text, const TextStyle& requested) {
    TextBlock block;
    if (text.empty()) return block;
    const TextStyle style = heldToLimits(requested);
    // Must come before layOut, whose widths depend on the selected size.
    font.setPixelSize(style.fontSize);
    block.lines = layOut(font, decodeUtf8(text), style.wrapWidth);
    float widest = 0;
    for (const TextLine& line : block.lines) widest = std::max(widest, line.width);
    // Wrapped text takes the full wrap width even when its lines are shorter, so alignment works
    // against that width.
    block.boxWidth = style.wrapWidth > 0 ? style.wrapWidth : widest;
    // A whole number of pixels, so the cast in rasterizeText loses nothing and the baselines agree
    // with the height computed here.
    block.lineHeight = std::ceil(font.getLineHeight());
    const float height = style.boxHeight > 0 ? std::ceil(style.boxHeight)
                                             : block.lineHeight * static_cast<float>(block.lines.size());
    block.width = static_cast<int>(std::min(std::ceil(block.boxWidth), kLargestSide));
    block.height = static_cast<int>(std::min(height, kLargestSide));
    return block;
}

Size measureText(Font& font, const std::string& text, const TextStyle& style) {
    const TextBlock block = layOutText(font, text, style);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

TextBitmap rasterizeText(Font& font, const std::string& text, const TextStyle& style) {
    const TextBlock block = layOutText(font, text, style);
    TextBitmap bitmap;
    bitmap.width = block.width;
    bitmap.height = block.height;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
    const int ascender = static_cast<int>(std::lround(font.getAscender()));
    for (size_t i = 0; i < block.lines.size(); ++i) {
        // Lines run down from the top of the box: ascender 15 and line height 19 give baselines
        // 15, 34 and 53. Lines below a fixed box height are still laid out, but blitGlyph drops
        // their pixels.
        const int baseline = ascender + static_cast<int>(block.lineHeight) * static_cast<int>(i);
        const TextLine& line = block.lines[i];
        drawLine(font, line, alignedStart(style.alignment, block.boxWidth, line.width), baseline, bitmap);
    }
    return bitmap;
}

}  // namespace eng
