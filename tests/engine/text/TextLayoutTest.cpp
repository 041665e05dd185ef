/*
 * Checks how text becomes a coverage bitmap, how UTF-8 is decoded and how missing fonts are
 * reported. The layout tests rasterise short strings and compare the bitmap's size, or the box
 * around its ink, with what the font size, wrap width and alignment should give. Expected
 * positions carry tolerances, since glyph shapes and rounding shift the ink by a few pixels. The
 * font tests change the global search paths and put them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace eng;

namespace {

struct InkBox {
    // The minimums start far above any pixel index and the maximums below zero, so the first ink
    // pixel replaces them all. A maxX still at -1 therefore means that no ink was found.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBox inkOf(const TextBitmap& bitmap) {
    InkBox box;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Coverage under half is ignored, so soft glyph edges do not widen the box.
            if (bitmap.at(x, y) < 128) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::systemFont();
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::shared_ptr<Font> font_;
};

TEST_F(TextLayoutTest, SingleLineFitsItsInkAndOneLineHeight) {
    const TextBitmap bitmap = rasterizeText(*font_, "Hello", {.fontSize = 32});
    const InkBox ink = inkOf(bitmap);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(bitmap.width, 60);
    EXPECT_LT(bitmap.width, 100);
    // Line height depends on the size currently set on the font, so it is set to 32 here before
    // the height is read. The bitmap has whole rows, hence the rounding up.
    font_->setPixelSize(32);
    EXPECT_EQ(bitmap.height, static_cast<int>(std::ceil(font_->getLineHeight())));
    EXPECT_LE(ink.minX, 4) << "left-aligned ink starts at the left edge";
    EXPECT_GE(ink.maxX, bitmap.width - 4);
}

// Two wide letters at size 20 take about 40 pixels. In a 200 pixel box their centre is near 20 on
// the left, 100 in the middle and 180 on the right. The bitmap keeps the full box width whatever
// the text needs.
TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheWrapBox) {
    struct Case {
        TextHAlignment alignment;
        int expectedCentre;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, 20}, {TextHAlignment::CENTER, 100}, {TextHAlignment::RIGHT, 180}};
    for (const Case& c : cases) {
        const TextBitmap bitmap =
            rasterizeText(*font_, "WW", {.fontSize = 20, .alignment = c.alignment, .wrapWidth = 200});
        ASSERT_EQ(bitmap.width, 200);
        const InkBox ink = inkOf(bitmap);
        ASSERT_FALSE(ink.empty());
        EXPECT_NEAR((ink.minX + ink.maxX) / 2, c.expectedCentre, 6) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndInsideOverlongWords) {
    const TextBitmap oneLine = rasterizeText(*font_, "tea cup", {.fontSize = 20});
    const TextBitmap wrapped = rasterizeText(*font_, "tea cup", {.fontSize = 20, .wrapWidth = 50});
    // With no space to break at, the word itself is split, and its ink must stay inside the 50
    // pixel box.
    const TextBitmap broken = rasterizeText(*font_, "abcdefghijkl", {.fontSize = 20, .wrapWidth = 50});
    const TextBitmap newline = rasterizeText(*font_, "tea\ncup", {.fontSize = 20});
    EXPECT_EQ(wrapped.height, 2 * oneLine.height);
    EXPECT_EQ(newline.height, 2 * oneLine.height);
    EXPECT_GE(broken.height, 3 * oneLine.height);
    EXPECT_EQ(broken.width, 50);
    EXPECT_LT(inkOf(broken).maxX, 50);
}

TEST_F(TextLayoutTest, BoxHeightCutsTheTextAndEmptyTextGivesNothing) {
    // Three lines at size 20 need far more than 30 pixels, so the box height wins and the rest is
    // cut off.
    const TextBitmap cut = rasterizeText(*font_, "a\nb\nc", {.fontSize = 20, .boxHeight = 30});
    EXPECT_EQ(cut.height, 30);
    const TextBitmap empty = rasterizeText(*font_, "", {.fontSize = 20});
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

// Each side of the bitmap is held to 4096. Converting a float such as 1e37 to int is undefined in
// C++, so the limit has to apply before the conversion. A NaN width or a negative height counts as
// no box at all, and the bitmap then fits its text.
TEST_F(TextLayoutTest, BoxesAndFontSizesAreHeldToTheirLimits) {
    struct Case {
        TextStyle style;
        int width, height;
    };
    const Case cases[] = {
        {{.fontSize = 20, .wrapWidth = 100, .boxHeight = 1e37f}, 100, 4096},
        {{.fontSize = 20, .wrapWidth = 480, .boxHeight = 1e8f}, 480, 4096},
        {{.fontSize = 20, .wrapWidth = 1e30f, .boxHeight = 30}, 4096, 30},
        {{.fontSize = 20, .wrapWidth = std::nanf(""), .boxHeight = -5}, -1, -1},
    };
    for (const Case& c : cases) {
        const TextBitmap bitmap = rasterizeText(*font_, "Hi", c.style);
        // A width of -1 marks the case without a fixed size, where only a plausible range can be
        // checked.
        if (c.width >= 0) {
            EXPECT_EQ(bitmap.width, c.width);
            EXPECT_EQ(bitmap.height, c.height);
        } else {
            EXPECT_GT(bitmap.width, 0);
            EXPECT_LT(bitmap.width, 100);
        }
        // Coverage holds one entry per pixel, so its size must follow the limited width and
        // height, not the requested ones.
        EXPECT_EQ(bitmap.coverage.size(),
                  static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    }
    const TextBitmap huge = rasterizeText(*font_, "Hi", {.fontSize = 1e30f});
    EXPECT_LE(huge.height, 4096);
    EXPECT_LE(huge.width, 4096);
}

TEST(Utf8Test, DecodesMultiByteAndReplacesBrokenSequences) {
    // One, two, three and four byte sequences in a row, each giving a single code point.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The byte FF can never start a character, and the final C3 lacks its second byte, so
    // each becomes U+FFFD.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b\xC3"),
              (std::u32string{0xFFFD, U'b', 0xFFFD}));
    // E2 announces three bytes, but 28 cannot continue it. Only the lead byte is replaced, the
    // bracket is decoded as itself, and the stray A1 gives a second U+FFFD.
    EXPECT_EQ(decodeUtf8("\xE2\x28\xA1"), (std::u32string{0xFFFD, U'(', 0xFFFD}));
}

TEST(FontTest, MissingFilesAreLoggedWithTheirPath) {
    LogCapture capture;
    EXPECT_EQ(Font::open("/nowhere/Missing.ttf"), nullptr);
    EXPECT_TRUE(capture.contains("/nowhere/Missing.ttf"));

    Font::setSystemFontPaths({"/nowhere/DejaVuSans.ttf"});
    EXPECT_EQ(Font::systemFont(), nullptr);
    EXPECT_EQ(Font::systemFont(), nullptr);
    // Two failed lookups write one log line, so a missing font does not flood the log.
    EXPECT_EQ(capture.count("font: cannot load asset \"DejaVu Sans\": not found"), 1u);
    Font::setSystemFontPaths(Font::defaultSystemFontPaths());
}

}  // namespace
