/*
 * Checks what sprites show and how they are placed, by drawing them into small surfaces and
 * comparing single pixels. Most tests share a 2 x 2 texture with a different colour in each texel,
 * so a wrong rectangle, flip or offset changes the colour that is read. Texture rectangles count
 * from the top-left, while node positions count from the bottom-left, and drawNode turns world
 * space into surface rows. The texture and frame caches are shared by the whole process, so the
 * fixture empties them after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::makeTexture;
using test::pixelNear;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

// Draws a node tree into a fresh surface, world (0, 0) at its bottom-left corner.
Surface drawNode(Node* node, int width, int height) {
    Surface surface(width, height);
    // A renderer of its own keeps these draws apart from the Director's queue. Nothing reaches the
    // surface until render() runs, after the target has been popped.
    Renderer renderer;
    renderer.pushTarget(&surface, test::flipToSurface(surface));
    node->visit(renderer, AffineTransform::identity());
    renderer.popTarget();
    renderer.render();
    return surface;
}

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        // Red, green / blue, white: the top row first.
        quad = makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
        // The RefPtr took a reference of its own on top of the one from creation. Releasing that
        // one leaves quad as the fixture's single owner, so the texture is freed with it.
        quad->release();
        // Without smoothing each pixel takes the colour of one texel, so the checks can expect
        // pure colours.
        quad->setAliasTexParameters();
    }
    ~SpriteTest() override {
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    Stage stage;
    RefPtr<Texture> quad;
};

// The sprite's texture must be the very object the cache holds for that path, not a second copy of
// the picture.
TEST_F(SpriteTest, FromFileShowsTheWholePictureAnchoredInTheMiddle) {
    Sprite* sprite = Sprite::create(test::renderFixture("rgba.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{2, 2}));
    EXPECT_EQ(sprite->getTextureRect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(sprite->getTexture(),
              TextureCache::getInstance().getTextureForKey(test::renderFixture("rgba.png")));
}

// Each kind of missing source gives null and not an empty sprite, so callers have to test the
// result. A missing file or frame name also appears in the log.
TEST_F(SpriteTest, MissingFileGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(Sprite::create("pictures/nowhere.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_frame"), nullptr);
    EXPECT_TRUE(log.contains("pictures/nowhere.png"));
    EXPECT_TRUE(log.contains("no_frame"));
}

TEST_F(SpriteTest, DrawsItsRectAtItsPositionTopRowUp) {
    Sprite* sprite = Sprite::createWithTexture(quad);
    sprite->setPosition(2, 2);  // the middle of a 4 x 4 target
    // The sprite is 2 x 2 and centred at (2, 2), so it covers pixels 1 and 2 on both axes and
    // leaves the corner (0, 0) untouched.
    const Surface surface = drawNode(sprite, 4, 4);
    EXPECT_TRUE(pixelNear(surface.pixelAt(1, 1), kRed));
    EXPECT_TRUE(pixelNear(surface.pixelAt(2, 1), kGreen));
    EXPECT_TRUE(pixelNear(surface.pixelAt(1, 2), kBlue));
    EXPECT_TRUE(pixelNear(surface.pixelAt(2, 2), kWhite));
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), kClear));
}

TEST_F(SpriteTest, TextureRectPicksAPartAndSetsTheContentSize) {
    // The rectangle starts at column 1 and is 1 wide and 2 high, which picks the right column:
    // green above white.
    Sprite* sprite = Sprite::createWithTexture(quad, {1, 0, 1, 2});
    EXPECT_EQ(sprite->getContentSize(), (Size{1, 2}));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const Surface surface = drawNode(sprite, 1, 2);
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), kGreen));
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 1), kWhite));
}

// The top-left pixel shows which texel has moved there: green after a flip in x, white after both
// flips, and blue when only the y flip is left. The flips are independent, so clearing one keeps
// the other.
TEST_F(SpriteTest, FlipsMirrorThePicture) {
    Sprite* sprite = Sprite::createWithTexture(quad);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setFlippedX(true);
    EXPECT_TRUE(pixelNear(drawNode(sprite, 2, 2).pixelAt(0, 0), kGreen));
    sprite->setFlippedY(true);
    EXPECT_TRUE(pixelNear(drawNode(sprite, 2, 2).pixelAt(0, 0), kWhite));
    sprite->setFlippedX(false);
    EXPECT_TRUE(pixelNear(drawNode(sprite, 2, 2).pixelAt(0, 0), kBlue));
    EXPECT_TRUE(sprite->isFlippedY());
}

TEST_F(SpriteTest, SpriteFramesSwapWhatIsShown) {
    SpriteFrame* right = SpriteFrame::createWithTexture(quad, {1, 0, 1, 2});
    SpriteFrameCache::getInstance().addSpriteFrame(right, "right");
    Sprite* sprite = Sprite::createWithSpriteFrameName("right");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(right));

    // Held in a RefPtr so that the frame survives the swap and can be set again. Going back must
    // restore both the shown rectangle and the content size.
    RefPtr<SpriteFrame> before = sprite->getSpriteFrame();
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(quad, {0, 0, 2, 1}));
    EXPECT_EQ(sprite->getContentSize(), (Size{2, 1}));
    EXPECT_FALSE(sprite->isFrameDisplayed(right));
    sprite->setSpriteFrame(before);
    EXPECT_TRUE(sprite->isFrameDisplayed(right));
    EXPECT_EQ(sprite->getContentSize(), (Size{1, 2}));
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    // A 1 x 1 piece of a 3 x 3 original, one pixel right of the middle.
    SpriteFrame* frame = SpriteFrame::createWithTexture(quad, {0, 0, 1, 1}, {1, 0}, {3, 3});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), (Size{3, 3}));
    // The content size is that of the untrimmed picture, 3 x 3. Centring the 1 x 1 piece puts its
    // corner at (3 - 1) / 2 = 1 on both axes, and the offset of {1, 0} moves it to (2, 1).
    EXPECT_EQ(sprite->getOffsetPosition(), (Vec2{2, 1}));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    const Surface surface = drawNode(sprite, 3, 3);
    EXPECT_TRUE(pixelNear(surface.pixelAt(2, 1), kRed));
    EXPECT_TRUE(pixelNear(surface.pixelAt(1, 1), kClear));
    RefPtr<SpriteFrame> read = sprite->getSpriteFrame();
    // Reading the frame back must keep the trim data as well, or setting it again would move the
    // picture.
    EXPECT_TRUE(read->sameAs(*frame));
}

TEST_F(SpriteTest, DrawsWithDisplayedOpacityAndColour) {
    RefPtr<Texture> white = makeTexture(1, 1, {kWhite});
    white->release();
    Node* parent = Node::create();
    // The parent passes its opacity and colour down only with these two flags on. White times red
    // at opacity 128 gives {128, 0, 0, 128}, since the target holds colours already multiplied by
    // alpha.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    Sprite* sprite = Sprite::createWithTexture(white);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    parent->addChild(sprite);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_TRUE(pixelNear(drawNode(parent, 1, 1).pixelAt(0, 0), {128, 0, 0, 128}));
}

TEST_F(SpriteTest, BlendFunctionIsUsedWhenDrawing) {
    RefPtr<Texture> grey = makeTexture(1, 1, {{100, 100, 100, 255}});
    grey->release();
    LayerColor* back = LayerColor::create({50, 0, 0, 255}, 1, 1);
    Sprite* sprite = Sprite::createWithTexture(grey);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
    back->addChild(sprite);
    // Adding gives 50 + 100 = 150 in red and 0 + 100 = 100 in green and blue, while alpha stops at
    // 255. The child is drawn after its parent, so the parent's colour is already there to add to.
    EXPECT_TRUE(pixelNear(drawNode(back, 1, 1).pixelAt(0, 0), {150, 100, 100, 255}));
}

// A failed load leaves the sprite as it was and only writes a log line, so the old picture stays
// on show.
TEST_F(SpriteTest, SetTextureFromAMissingFileKeepsTheOldOne) {
    LogCapture log;
    Sprite* sprite = Sprite::createWithTexture(quad);
    sprite->setTexture("missing/other.png");
    EXPECT_EQ(sprite->getTexture(), quad.get());
    EXPECT_TRUE(log.contains("missing/other.png"));
}

// A sprite made without a picture is valid, unlike one whose source is missing. It has no frame,
// and visiting it leaves the target unchanged.
TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_TRUE(pixelNear(drawNode(sprite, 1, 1).pixelAt(0, 0), kClear));
}

}  // namespace
}  // namespace eng
