/*
 * Checks that pictures load into straight RGBA, that is with colours not multiplied by alpha, and
 * can be saved again as PNG or JPEG. Decoding is compared pixel by pixel with small fixture files,
 * and saving is checked by loading the result back. Input that cannot be used must be refused with
 * a logged message and leave the image empty.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::pixelNear;

// One pixel to check in one fixture file, so a file with several telling pixels appears several
// times.
struct PngCase {
    const char* file;
    int width, height;
    bool hasAlpha;
    int x, y;
    Color4B expected;
};

class PngColourTypes : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngColourTypes, DecodeToStraightRgba) {
    const PngCase& c = GetParam();
    // A new image already carries one reference. Adopting takes that one over, so the image is
    // deleted with the pointer.
    auto image = RefPtr<Image>::adopt(new Image());
    ASSERT_TRUE(image->initWithImageFile(test::renderFixture(c.file)));
    EXPECT_EQ(image->getWidth(), c.width);
    EXPECT_EQ(image->getHeight(), c.height);
    EXPECT_EQ(image->hasAlpha(), c.hasAlpha);
    EXPECT_TRUE(pixelNear(image->getPixel(c.x, c.y), c.expected));
}

// Whatever the file stores, each pixel is expected as four 8-bit channels, with alpha 255 where
// the file has no transparency. The two interlaced samples have red at 32 times x and green at 32
// times y, so (5, 3) gives 160 and 96, and a pixel put in the wrong place would show.
INSTANTIATE_TEST_SUITE_P(Image, PngColourTypes,
                         ::testing::Values(PngCase{"gray1.png", 4, 2, false, 1, 0, {255, 255, 255, 255}},
                                           PngCase{"gray1.png", 4, 2, false, 1, 1, {0, 0, 0, 255}},
                                           PngCase{"gray8.png", 3, 1, false, 1, 0, {128, 128, 128, 255}},
                                           PngCase{"gray_alpha.png", 2, 1, true, 1, 0, {200, 200, 200, 50}},
                                           PngCase{"gray_trns.png", 2, 1, true, 0, 0, {0, 0, 0, 0}},
                                           PngCase{"gray_trns.png", 2, 1, true, 1, 0, {255, 255, 255, 255}},
                                           PngCase{"palette.png", 3, 1, true, 0, 0, {255, 0, 0, 255}},
                                           PngCase{"palette.png", 3, 1, true, 1, 0, {0, 255, 0, 128}},
                                           PngCase{"palette.png", 3, 1, true, 2, 0, {0, 0, 255, 0}},
                                           PngCase{"rgb16.png", 2, 1, false, 1, 0, {0, 128, 255, 255}},
                                           PngCase{"rgba.png", 2, 2, true, 1, 0, {0, 255, 0, 128}},
                                           PngCase{"rgba.png", 2, 2, true, 0, 1, {0, 0, 255, 0}},
                                           PngCase{"rgb_trns.png", 2, 1, true, 0, 0, {1, 2, 3, 0}},
                                           PngCase{"rgb_trns.png", 2, 1, true, 1, 0, {9, 9, 9, 255}},
                                           PngCase{"interlaced.png", 8, 8, false, 5, 3, {160, 96, 7, 255}},
                                           PngCase{"interlaced.png", 8, 8, false, 7, 7, {224, 224, 7, 255}}));

TEST(Image, PixelReadsCountRowsFromTheTopAndAreTransparentOutside) {
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};  // one column, two rows
    Image image;
    // The picture is 1 wide and 2 high, so x = 1 lies just past the right edge and y = -1 just
    // above the top.
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 1, 2));
    EXPECT_TRUE(pixelNear(image.getPixel(0, 0), {1, 2, 3, 4}));
    EXPECT_TRUE(pixelNear(image.getPixel(0, 1), {5, 6, 7, 8}));
    EXPECT_TRUE(pixelNear(image.getPixel(1, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(pixelNear(image.getPixel(0, -1), {0, 0, 0, 0}));
}

TEST(Image, PremultipliedRawDataBecomesStraight) {
    // Each colour is divided by its alpha: 64 * 255 / 128 is 127.5, expected as 128, and 32 gives
    // 63.75, expected as 64. An alpha of 0 leaves nothing to divide by, so that pixel becomes all
    // zero, and an alpha of 255 changes nothing.
    const uint8_t pixels[] = {64, 32, 0, 128, 10, 10, 10, 0, 200, 100, 50, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels, sizeof(pixels), 3, 1, true));
    EXPECT_TRUE(pixelNear(image.getPixel(0, 0), {128, 64, 0, 128}));
    EXPECT_TRUE(pixelNear(image.getPixel(1, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(pixelNear(image.getPixel(2, 0), {200, 100, 50, 255}));
}

TEST(Image, RawDataTooShortIsRefused) {
    LogCapture log;
    const uint8_t pixels[4] = {};
    Image image;
    // A 2 x 2 picture needs 16 bytes at four per pixel, and only 4 are given.
    EXPECT_FALSE(image.initWithRawData(pixels, sizeof(pixels), 2, 2));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_TRUE(log.contains("2 x 2"));
}

TEST(Image, PngSavedWithAndWithoutAlpha) {
    test::ScratchFolder folder("image_png");
    Image image;
    ASSERT_TRUE(image.initWithImageFile(test::renderFixture("rgba.png")));
    // The last argument asks for the alpha to be dropped: false keeps it, true flattens the
    // picture.
    ASSERT_TRUE(image.saveToFile(folder.file("with.png"), false));
    ASSERT_TRUE(image.saveToFile(folder.file("without.png"), true));

    Image with, without;
    ASSERT_TRUE(with.initWithImageFile(folder.file("with.png")));
    ASSERT_TRUE(without.initWithImageFile(folder.file("without.png")));
    EXPECT_TRUE(with.hasAlpha());
    EXPECT_FALSE(without.hasAlpha());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const Color4B original = image.getPixel(x, y);
            EXPECT_TRUE(pixelNear(with.getPixel(x, y), original));
            // Without alpha the picture is what it looks like on black.
            const auto onBlack = [&](uint8_t c) {
                // Adding 127 before the division rounds to the nearest value. The green pixel with
                // 255 at alpha 128 gives (32640 + 127) / 255 = 128.
                return static_cast<uint8_t>((c * original.a + 127) / 255);
            };
            EXPECT_TRUE(pixelNear(without.getPixel(x, y),
                                  {onBlack(original.r), onBlack(original.g), onBlack(original.b), 255}));
        }
    }
}

TEST(Image, JpegChosenByExtensionKeepsColoursClose) {
    test::ScratchFolder folder("image_jpeg");
    std::vector<uint8_t> pixels;
    // A single flat colour, because sharp edges would blur in JPEG and make the comparison below
    // unreliable.
    for (int i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {200, 60, 30, 255});
    Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), 16, 16));
    // The second name shows that the case of the extension does not matter.
    for (const char* name : {"photo.jpg", "photo.JPEG"}) {
        ASSERT_TRUE(image.saveToFile(folder.file(name), false, 95));
        const auto bytes = test::readFile(folder.file(name));
        // The format is read from the written bytes, so a PNG saved under a JPEG name would be
        // caught.
        EXPECT_EQ(ImageCodec::detectFormat(bytes.data(), bytes.size()), ImageFormat::JPEG) << name;
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageFile(folder.file(name)));
        EXPECT_FALSE(decoded.hasAlpha());
        EXPECT_EQ(decoded.getWidth(), 16);
        // JPEG is lossy, so the colour is allowed to drift by up to 4.
        EXPECT_TRUE(pixelNear(decoded.getPixel(8, 8), {200, 60, 30, 255}, 4));
    }
}

TEST(Image, UnknownExtensionIsNotSaved) {
    test::ScratchFolder folder("image_ext");
    LogCapture log;
    Image image;
    ASSERT_TRUE(image.initWithImageFile(test::renderFixture("rgba.png")));
    EXPECT_FALSE(image.saveToFile(folder.file("picture.bmp")));
    EXPECT_TRUE(log.contains("picture.bmp"));
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("picture.bmp")));
}

// Broken files of every kind: each is logged with its path and yields no image.
TEST(Image, BrokenFilesAreLoggedAndGiveNoImage) {
    test::ScratchFolder folder("image_broken");
    const auto png = test::readFile(test::renderFixture("interlaced.png"));
    // The damaged copies below cut and index into these bytes, which needs a fixture that was
    // really read.
    ASSERT_FALSE(png.empty());
    std::vector<uint8_t> jpeg;
    {
        std::vector<uint8_t> pixels(32 * 32 * 4, 180);
        std::string error;
        jpeg = ImageCodec::encodeJpeg(pixels.data(), 32, 32, 90, error).value();
    }
    auto badCrc = png;
    // Changing one byte keeps the length and the signature intact, so the damage shows only when
    // the contents are checked.
    badCrc[png.size() - 30] ^= 0x5A;
    // The 8 bytes kept in header_only.png are exactly the PNG signature: the file is recognised as
    // a PNG but has nothing after it. The truncated files stop in the middle, and the last two
    // hold no picture data at all.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"crc.png", badCrc},
        {"header_only.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated.jpg",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3))},
        {"header_only.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}},
        {"empty.png", {}},
    };
    for (const auto& [name, bytes] : files) {
        test::writeFile(folder.file(name), bytes);
        // A fresh capture for each file, so a message about an earlier one cannot satisfy the
        // check.
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(folder.file(name))) << name;
        EXPECT_TRUE(image.isEmpty()) << name;
        EXPECT_TRUE(log.contains(folder.file(name))) << name;
    }
}

TEST(Image, MissingFileIsLoggedWithItsPath) {
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile("no/such/picture.png"));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_TRUE(log.contains("no/such/picture.png"));
}

}  // namespace
}  // namespace eng
