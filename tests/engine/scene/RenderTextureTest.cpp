/*
 * Checks drawing into off-screen textures, reading them back, saving them to files, and the screen
 * output of the frame loop. Drawing is deferred: begin, visit and end only queue work, and pixels
 * can be read after render() has run. Rows run in different directions along the way, since the
 * texture stores the bottom of the picture first while images and surfaces start at the top. The
 * expected colours are therefore chosen so that a wrong flip shows up.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::pixelNear;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255},
    kClear{0, 0, 0, 0};

class RenderTextureTest : public ::testing::Test {
protected:
    Renderer& renderer() { return Director::getInstance().getRenderer(); }

    // Red on the lower half, blue on the upper half of a width x height texture.
    RenderTexture* twoBands(int width, int height) {
        // Two colours stacked vertically make the picture's top and bottom distinguishable. For a
        // 4 x 4 texture red covers world y 0 to 2 and blue 2 to 4. The render() call at the end
        // means callers get a texture whose pixels are ready to read.
        RenderTexture* texture = RenderTexture::create(width, height);
        LayerColor* lower = LayerColor::create(kRed, static_cast<float>(width), height / 2.0f);
        LayerColor* upper = LayerColor::create(kBlue, static_cast<float>(width), height / 2.0f);
        upper->setPosition(0, height / 2.0f);
        texture->begin(renderer());
        lower->visit(renderer(), AffineTransform::identity());
        upper->visit(renderer(), AffineTransform::identity());
        texture->end(renderer());
        renderer().render();
        return texture;
    }

    Stage stage;
};

TEST_F(RenderTextureTest, StoredUpsideDownShownUprightByItsSpriteReadBackUpright) {
    RenderTexture* texture = twoBands(4, 4);
    const Surface& stored = texture->getSprite()->getTexture()->getSurface();
    EXPECT_TRUE(pixelNear(stored.pixelAt(0, 0), kRed));  // row 0 holds the bottom of the picture
    EXPECT_TRUE(texture->getSprite()->isFlippedY());

    // newImage hands its reference to the caller, so adopt takes it over without adding another,
    // which would leak the image.
    auto image = RefPtr<Image>::adopt(texture->newImage());
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 4);
    EXPECT_TRUE(pixelNear(image->getPixel(0, 0), kBlue));
    EXPECT_TRUE(pixelNear(image->getPixel(3, 3), kRed));

    // Its own sprite shows the picture upright; a plain sprite of the same texture upside down.
    Surface screen(4, 8);
    // On the 8 pixel high screen the plain sprite, centred at y 6, covers world y 4 to 8 and so
    // rows 0 to 3. The render texture, centred at y 2, covers rows 4 to 7.
    Sprite* plain = Sprite::createWithTexture(texture->getSprite()->getTexture());
    plain->setPosition(2, 6);
    texture->setPosition(2, 2);
    renderer().pushTarget(&screen, test::flipToSurface(screen));
    texture->visit(renderer(), AffineTransform::identity());
    plain->visit(renderer(), AffineTransform::identity());
    renderer().popTarget();
    renderer().render();
    EXPECT_TRUE(pixelNear(screen.pixelAt(1, 0), kRed));   // plain sprite, top row
    EXPECT_TRUE(pixelNear(screen.pixelAt(1, 3), kBlue));  // plain sprite, bottom row
    EXPECT_TRUE(pixelNear(screen.pixelAt(1, 4), kBlue));  // render texture, top row
    EXPECT_TRUE(pixelNear(screen.pixelAt(1, 7), kRed));   // render texture, bottom row
}

TEST_F(RenderTextureTest, QuarterScaleThumbnailOfA100By50Capture) {
    RenderTexture* capture = twoBands(100, 50);
    Sprite* sprite = capture->getSprite();
    // With the bottom-left anchor at the origin, scaling shrinks the picture towards the
    // thumbnail's own corner and keeps it in view.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(0, 0);
    const Size size = sprite->getContentSize();
    RenderTexture* thumbnail =
        RenderTexture::create(static_cast<int>(size.width * 0.25f), static_cast<int>(size.height * 0.25f));
    ASSERT_NE(thumbnail, nullptr);
    sprite->setScale(0.25f);
    thumbnail->begin(renderer());
    sprite->visit(renderer(), AffineTransform::identity());
    thumbnail->end(renderer());
    // The scale is put back before render() runs, so the result depends on visit having already
    // taken the transform into the queued commands.
    sprite->setScale(1);
    renderer().render();

    auto image = RefPtr<Image>::adopt(thumbnail->newImage());
    EXPECT_EQ(image->getWidth(), 25);
    EXPECT_EQ(image->getHeight(), 12);
    EXPECT_TRUE(pixelNear(image->getPixel(12, 1), kBlue));
    EXPECT_TRUE(pixelNear(image->getPixel(12, 10), kRed));
    // The corner furthest along both axes must be opaque, which shows that the scaled picture
    // reaches the edges.
    EXPECT_EQ(image->getPixel(24, 11).a, 255);
}

// A new texture starts fully transparent. The 1 x 1 dot sits at world (0, 0), which is the
// bottom-left and so pixel (0, 1) of the image, while (1, 0) keeps the earlier green.
// beginWithClear then replaces both. Its colour reads back as {0, 0, 255, 128}, not darkened by
// the alpha, with a tolerance of 1 because 0.5 * 255 falls between two integers.
TEST_F(RenderTextureTest, ClearingAndDrawingOnTopOfEarlierContent) {
    RenderTexture* texture = RenderTexture::create(2, 2);
    auto fresh = RefPtr<Image>::adopt(texture->newImage());
    EXPECT_TRUE(pixelNear(fresh->getPixel(0, 0), kClear));

    texture->clear(renderer(), 0, 1, 0, 1);
    LayerColor* dot = LayerColor::create(kRed, 1, 1);
    texture->begin(renderer());  // no clear: the green stays
    dot->visit(renderer(), AffineTransform::identity());
    texture->end(renderer());
    renderer().render();
    auto image = RefPtr<Image>::adopt(texture->newImage());
    EXPECT_TRUE(pixelNear(image->getPixel(0, 1), kRed));
    EXPECT_TRUE(pixelNear(image->getPixel(1, 0), kGreen));

    texture->beginWithClear(renderer(), 0, 0, 1, 0.5f);
    texture->end(renderer());
    renderer().render();
    auto cleared = RefPtr<Image>::adopt(texture->newImage());
    EXPECT_TRUE(pixelNear(cleared->getPixel(0, 1), {0, 0, 255, 128}, 1));
}

TEST_F(RenderTextureTest, SavesPngWithOrWithoutAlphaAndJpeg) {
    test::ScratchFolder folder("render_texture_save");
    const std::string savedWritable = FileUtils::getInstance().getWritablePath();
    // Relative names such as "alpha.png" are saved under the writable path, while a full path is
    // used as it stands. Pointing the writable path at the scratch folder puts all three files
    // there.
    FileUtils::getInstance().setWritablePath(folder.file(""));
    RenderTexture* texture = RenderTexture::create(8, 4);
    texture->beginWithClear(renderer(), 1, 0, 0, 0.5f);
    texture->end(renderer());
    renderer().render();

    EXPECT_TRUE(texture->saveToFile("alpha.png", ImageFormat::PNG, true));
    EXPECT_TRUE(texture->saveToFile(folder.file("opaque.png"), ImageFormat::PNG, false));
    EXPECT_TRUE(texture->saveToFile("photo.jpg", ImageFormat::JPEG));
    // Restored before the ASSERT lines, which leave the test at once on failure and would
    // otherwise keep the scratch path set for later tests.
    FileUtils::getInstance().setWritablePath(savedWritable);

    Image alpha, opaque, photo;
    ASSERT_TRUE(alpha.initWithImageFile(folder.file("alpha.png")));
    ASSERT_TRUE(opaque.initWithImageFile(folder.file("opaque.png")));
    ASSERT_TRUE(photo.initWithImageFile(folder.file("photo.jpg")));
    EXPECT_TRUE(pixelNear(alpha.getPixel(0, 0), {255, 0, 0, 128}, 1));
    EXPECT_FALSE(opaque.hasAlpha());
    EXPECT_TRUE(pixelNear(opaque.getPixel(0, 0), {128, 0, 0, 255}, 1));  // as on black
    EXPECT_EQ(photo.getWidth(), 8);
    // JPEG is lossy, so the colour may be off by more than in the PNG checks.
    EXPECT_TRUE(pixelNear(photo.getPixel(4, 2), {128, 0, 0, 255}, 6));
}

// A zero width or height cannot hold a picture: create returns null and logs the size it was
// given.
TEST_F(RenderTextureTest, EmptySizeIsRefused) {
    LogCapture log;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_TRUE(log.contains("0 x 10"));
}

// The frame loop draws the running scene into the view; a colour layer fills its rectangle.
class ScreenTest : public ::testing::Test {
protected:
    Stage stage{{6, 4}, true};
};

TEST_F(ScreenTest, ColourLayerFillsItsRectangle) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(kRed, 3, 2);
    layer->setPosition(1, 1);
    scene->addChild(layer);
    // Half-transparent blue over the black background gives 255 * 128 / 255 = 128. The veil has no
    // position set, so it sits at the bottom-left, which is x 0 in the last row, y 3.
    LayerColor* veil = LayerColor::create({0, 0, 255, 128}, 1, 1);
    scene->addChild(veil);
    Director::getInstance().runWithScene(scene);
    stage.step();
    const Surface& frame = Director::getInstance().getView()->framebuffer();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The layer covers x 1 to 3 and world y 1 to 2. In a frame 4 rows high these are rows
            // 2 and 1, so the range is the same after the flip.
            Color4B expected = (x >= 1 && x < 4 && y >= 1 && y < 3) ? kRed : kBlack;
            if (x == 0 && y == 3) expected = {0, 0, 128, 255};
            EXPECT_TRUE(pixelNear(frame.pixelAt(x, y), expected)) << x << "," << y;
        }
    }
}

TEST_F(ScreenTest, ScreenshotSavesTheLastFrame) {
    test::ScratchFolder folder("screenshot");
    Scene* scene = Scene::create();
    // Green fills the left 3 of 6 columns, so the saved file must show green at one corner and the
    // black background at the opposite one.
    scene->addChild(LayerColor::create(kGreen, 3, 4));
    Director::getInstance().runWithScene(scene);
    stage.step();
    ASSERT_TRUE(Director::getInstance().saveScreenshot(folder.file("shot.png")));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(folder.file("shot.png")));
    EXPECT_EQ(shot.getWidth(), 6);
    EXPECT_EQ(shot.getHeight(), 4);
    EXPECT_FALSE(shot.hasAlpha());
    EXPECT_TRUE(pixelNear(shot.getPixel(0, 0), kGreen));
    EXPECT_TRUE(pixelNear(shot.getPixel(5, 3), kBlack));

    LogCapture log;
    // An extension that is not a supported image format makes the save fail, and the log names the
    // file.
    EXPECT_FALSE(Director::getInstance().saveScreenshot(folder.file("shot.gif")));
    EXPECT_TRUE(log.contains("shot.gif"));
}

}  // namespace
}  // namespace eng
