/*
 * Feeds small JSON manifests to the reader and checks either the parsed entries or the pixels
 * drawn from them. The fixture writes one picture entry into a temporary manifest and calls
 * readManifest. Drawing tests then send the entry through PictureMaker to a PNG and load that
 * back, so parsing, drawing and encoding are exercised together. Failure cases also look in the
 * captured log for the entry's path and a part of the message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "tests/support/kit/TempStorage.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PictureMaker.h"

namespace assetgen {
namespace {

class AssetgenTest : public ::testing::Test {
protected:
    // Reads a manifest holding the one picture entry `entry`.
    bool read(const std::string& entry, Manifest& into) {
        const std::string file = storage_.file("images.json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before readManifest opens it. Opening it again truncates, so a second call in
        // one test replaces the first manifest.
        std::ofstream(file) << "{\"images\": [" << entry << "]}";
        return readManifest(file, into);
    }
    // Draws the picture of the one entry `entry` and loads it back into `image`.
    void draw(const std::string& entry, eng::Image& image) {
        Manifest manifest;
        // The ASSERT macros return from the function they stand in, so this helper has to be void
        // and hands the image back through a reference.
        ASSERT_TRUE(read(entry, manifest));
        ASSERT_EQ(manifest.pictures.size(), 1u);
        PictureMaker maker(nullptr);
        const std::string file = storage_.file("picture.png");
        ASSERT_TRUE(maker.write(manifest.pictures[0], file));
        ASSERT_TRUE(image.initWithImageFile(file));
    }

    kittest::TempStorage storage_;
};

TEST_F(AssetgenTest, ReadsMarksLabelBoxesAndTheNewShapes) {
    Manifest manifest;
    ASSERT_TRUE(
        read(R"({"path": "a.png", "size": [90, 90], "shape": "house", "labelBox": [0.1, 0.8, 0.5, 0.1],
        "marks": [{"polygon": [[0, 0], [1, 0], [0.5, 1]]}, {"circle": [0.5, 0.5, 0.2], "color": "#ff0000"},
                  {"line": [[0, 0.5], [1, 0.5]], "width": 0.1}]})",
             manifest));
    ASSERT_EQ(manifest.pictures.size(), 1u);
    const PictureEntry& picture = manifest.pictures[0];
    EXPECT_EQ(picture.shape, Shape::House);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(picture.labelBox);
    EXPECT_FLOAT_EQ(picture.labelBox->y, 0.8f);
    ASSERT_EQ(picture.marks.size(), 3u);
    EXPECT_EQ(picture.marks[0].kind, Mark::Kind::Polygon);
    EXPECT_EQ(picture.marks[0].points.size(), 3u);
    // An unset colour is what later selects the label's colour, so it must stay distinct from a
    // colour that was given.
    EXPECT_FALSE(picture.marks[0].color);
    EXPECT_EQ(picture.marks[1].kind, Mark::Kind::Circle);
    EXPECT_FLOAT_EQ(picture.marks[1].size, 0.2f);
    EXPECT_EQ(picture.marks[1].color->r, 255);
    EXPECT_EQ(picture.marks[2].kind, Mark::Kind::Line);
    EXPECT_FLOAT_EQ(picture.marks[2].size, 0.1f);

    // Needs a manifest of its own: readManifest appends, so index 0 of the first one would still
    // be the house.
    Manifest fill;
    ASSERT_TRUE(read(R"({"path": "b.png", "size": [4, 4], "shape": "fill"})", fill));
    EXPECT_EQ(fill.pictures[0].shape, Shape::Fill);
}

TEST_F(AssetgenTest, BrokenMarksAndLabelBoxesAreLoggedWithTheirEntry) {
    // Each row breaks one field of an otherwise valid entry. The message is searched for as a
    // substring, so a row may quote just part of it. A coordinate of 2 gives the same message as
    // too few points, and the box at 0.5 with width 0.6 fails because it ends at 1.1.
    const struct {
        const char* extra;
        const char* message;
    } cases[] = {
        {R"("marks": {"circle": [0.5, 0.5, 0.2]})", "\"marks\" must be an array"},
        {R"("marks": [3])", "a mark is an object"},
        {R"("marks": [{"star": 5}])", "a mark is a \"polygon\", a \"circle\" or a \"line\""},
        {R"("marks": [{"polygon": [[0, 0], [1, 1]]}])", "at least three"},
        {R"("marks": [{"polygon": [[0, 0], [1, 1], [2, 0]]}])", "at least three"},
        {R"("marks": [{"circle": [0.5, 0.5, 0]}])", "a \"circle\" is [x, y, radius]"},
        {R"("marks": [{"line": [[0, 0], [1, 1]]}])", "with a \"width\""},
        {R"("marks": [{"line": [[0, 0], [1, 1]], "width": 0.1, "color": "red"}])", "a mark's \"color\""},
        {R"("labelBox": [0.5, 0.5, 0.6, 0.1])", "\"labelBox\" is [x, y, width, height] inside the picture"},
        {R"("labelBox": [0.5, 0.5])", "\"labelBox\""},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        Manifest manifest;
        EXPECT_FALSE(read(std::string(R"({"path": "bad.png", "size": [8, 8], )") + c.extra + "}", manifest))
            << c.extra;
        // An entry is appended only after all its fields were read, so a late failure leaves
        // nothing behind.
        EXPECT_TRUE(manifest.pictures.empty()) << c.extra;
        EXPECT_TRUE(log.contains("bad.png")) << c.extra;
        EXPECT_TRUE(log.contains(c.message)) << c.extra;
    }
}

TEST_F(AssetgenTest, AFillHasNoRimSoItsEdgesMatchItsMiddle) {
    eng::Image fill;
    draw(R"({"path": "fill.png", "size": [64, 32], "shape": "fill", "color": "#336699"})", fill);
    // First, middle and last column of 64, crossed with the same for 32 rows, so corners and edge
    // middles are compared too.
    for (int x : {0, 32, 63})
        for (int y : {0, 16, 31})
            EXPECT_EQ(fill.getPixel(x, y), eng::Color4B(0x33, 0x66, 0x99, 255)) << x << "," << y;

    eng::Image rect;
    // No shape is given here, so the reader falls back to a rect.
    draw(R"({"path": "rect.png", "size": [64, 32], "color": "#336699"})", rect);
    EXPECT_NE(rect.getPixel(0, 16), rect.getPixel(32, 16)) << "a rect keeps its rim";
}

TEST_F(AssetgenTest, AHouseHasARoofOverItsWalls) {
    eng::Image house;
    draw(R"({"path": "house.png", "size": [100, 100], "shape": "house", "color": "#336699"})", house);
    // With a house box as large as the picture, the roof at this height reaches only about 3
    // pixels to each side of the middle at x 50.
    EXPECT_EQ(house.getPixel(2, 2).a, 0) << "beside the roof's top";
    EXPECT_EQ(house.getPixel(50, 10).a, 255) << "under the roof's top";
    // The walls of a 100 wide box run from x 10 to 90, while the roof above them spreads over the
    // full width at its lower edge.
    EXPECT_EQ(house.getPixel(3, 80).a, 0) << "beside the walls, under the eaves";
    EXPECT_EQ(house.getPixel(50, 80), eng::Color4B(0x33, 0x66, 0x99, 255));
}

TEST_F(AssetgenTest, MarksAreLaidOverTheShapeInTheirColourOrTheLabelsColour) {
    eng::Image image;
    draw(R"({"path": "marks.png", "size": [100, 100], "shape": "fill", "color": "#202020",
        "marks": [{"polygon": [[0.1, 0.1], [0.4, 0.1], [0.4, 0.4], [0.1, 0.4]]},
                  {"circle": [0.75, 0.25, 0.1], "color": "#ff0000"},
                  {"line": [[0.1, 0.8], [0.9, 0.8]], "width": 0.06, "color": "#00ff00"}]})",
         image);
    // The polygon is the one mark without a colour, so it shows the label's colour, here white on
    // #202020.
    EXPECT_EQ(image.getPixel(25, 25), eng::Color4B(255, 255, 255, 255)) << "white reads on a dark shape";
    EXPECT_EQ(image.getPixel(75, 25), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixel(50, 80), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(image.getPixel(50, 50), eng::Color4B(0x20, 0x20, 0x20, 255)) << "between the marks";
    // The circle's radius of 0.1 is 10 pixels around y 25, so it ends at y 35.
    EXPECT_EQ(image.getPixel(75, 40), eng::Color4B(0x20, 0x20, 0x20, 255)) << "below the circle";
}

}  // namespace
}  // namespace assetgen
