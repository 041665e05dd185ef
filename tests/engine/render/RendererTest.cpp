/*
 * Draws textured and solid quads into small surfaces in memory and compares the pixels with values
 * worked out by hand or by a plain reference. Many tests fill a QuadCommand with quadOf and pass
 * it to drawAll, which pushes a target, queues the quads, pops the target and renders. Others
 * drive a Renderer directly to check clips, clears, nested targets and global z. Commands wait in
 * a queue until render() runs, so a target surface has to live until then. Surfaces hold
 * premultiplied colour, while quad colours, clear colours and makeTexture take straight colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::flipToSurface;
using test::makeTexture;
using test::pixelNear;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// Without a texture the rect keeps its default and the quad is a plain area of its colour. With
// one, the rect covers the whole texture whatever the quad's size, so a size that differs
// stretches it.
QuadCommand quadOf(Texture* texture, const Size& size, const AffineTransform& transform = {}) {
    QuadCommand quad;
    quad.texture = texture;
    if (texture) quad.textureRect = {0, 0, texture->getContentSize().width, texture->getContentSize().height};
    quad.size = size;
    quad.transform = transform;
    return quad;
}

// Each call has its own renderer and finishes drawing before it returns, so a test may change a
// texture's sampling mode between two calls.
void drawAll(Surface& surface, const std::vector<QuadCommand>& quads) {
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    for (const auto& q : quads) renderer.addQuad(q);
    renderer.popTarget();
    renderer.render();
}

struct BlendCase {
    BlendFactor src, dst;
    Color4B expected;  // premultiplied
};

// Source (200, 100, 50, 128) straight is (100, 50, 25, 128) premultiplied; the target holds
// (40, 80, 160, 200) straight, (31, 63, 125, 200) premultiplied. Each case works out
// min(255, round((s * srcFactor + d * dstFactor) / 255)) per channel by hand.
class BlendModes : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendModes, TexturedAndSolidQuadsFollowTheBlendEquation) {
    const BlendCase& c = GetParam();
    auto texture = RefPtr<Texture>::adopt(makeTexture(1, 1, {{200, 100, 50, 128}}));
    // A quad with a texture and one with only a colour bring in the same source colour, so both
    // must give the same pixel.
    for (const bool textured : {true, false}) {
        Surface surface(1, 1);
        surface.clear({40, 80, 160, 200});
        QuadCommand quad = quadOf(textured ? texture.get() : nullptr, {1, 1});
        if (!textured) quad.color = {200, 100, 50, 128};
        quad.blend = {c.src, c.dst};
        drawAll(surface, {quad});
        EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), c.expected)) << (textured ? "textured" : "solid");
    }
}

using F = BlendFactor;
// The last row shows that rounding comes after the sum: red is 100 * 31 / 255 + 31 * 127 / 255 =
// 12.16 + 15.44 = 27.6, so 28, where rounding each part first would give 27. In the row with
// SRC_ALPHA and ONE, alpha comes to 64 + 200 = 264 and stops at 255.
INSTANTIATE_TEST_SUITE_P(Renderer, BlendModes,
                         ::testing::Values(BlendCase{F::ONE, F::ZERO, {100, 50, 25, 128}},
                                           BlendCase{F::ZERO, F::ONE, {31, 63, 125, 200}},
                                           BlendCase{F::ONE, F::ONE_MINUS_SRC_ALPHA, {115, 81, 87, 228}},
                                           BlendCase{F::SRC_ALPHA, F::ONE_MINUS_SRC_ALPHA, {66, 56, 75, 164}},
                                           BlendCase{F::SRC_ALPHA, F::ONE, {81, 88, 138, 255}},
                                           BlendCase{F::SRC_COLOR, F::ZERO, {39, 10, 2, 64}},
                                           BlendCase{F::ONE_MINUS_SRC_COLOR, F::ZERO, {61, 40, 23, 64}},
                                           BlendCase{F::DST_ALPHA, F::ZERO, {78, 39, 20, 100}},
                                           BlendCase{F::ONE_MINUS_DST_ALPHA, F::ZERO, {22, 11, 5, 28}},
                                           BlendCase{F::DST_COLOR, F::ZERO, {12, 12, 12, 100}},
                                           BlendCase{F::ONE_MINUS_DST_COLOR, F::ZERO, {88, 38, 13, 28}},
                                           BlendCase{F::ZERO, F::SRC_COLOR, {12, 12, 12, 100}},
                                           BlendCase{F::ZERO, F::ONE_MINUS_SRC_COLOR, {19, 51, 113, 100}},
                                           BlendCase{F::ZERO, F::SRC_ALPHA, {16, 32, 63, 100}},
                                           BlendCase{F::ZERO, F::DST_ALPHA, {24, 49, 98, 157}},
                                           BlendCase{F::ZERO, F::ONE_MINUS_DST_ALPHA, {7, 14, 27, 43}},
                                           BlendCase{F::ZERO, F::DST_COLOR, {4, 16, 61, 157}},
                                           BlendCase{F::ZERO, F::ONE_MINUS_DST_COLOR, {27, 47, 64, 43}},
                                           BlendCase{
                                               F::DST_COLOR, F::ONE_MINUS_SRC_ALPHA, {28, 44, 75, 200}}));

TEST(Renderer, NearestRepeatsTexelsWhereBilinearBlendsThem) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(2, 1, {kBlack, kWhite}));
    Surface nearest(4, 1), bilinear(4, 1);
    texture->setAliasTexParameters();
    drawAll(nearest, {quadOf(texture, {4, 1})});
    texture->setAntiAliasTexParameters();
    drawAll(bilinear, {quadOf(texture, {4, 1})});
    // Pixel centres fall at texel positions 0.25, 0.75, 1.25 and 1.75. Nearest takes texels 0, 0,
    // 1, 1. Bilinear weighs by distance from the texel centres at 0.5 and 1.5, so the second pixel
    // is a quarter white (64), the third three quarters (191), and the outer two keep the edge
    // texel.
    const std::vector<uint8_t> expectNearest = {0, 0, 255, 255}, expectBilinear = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(nearest.pixelAt(x, 0).r, expectNearest[static_cast<size_t>(x)]) << x;
        EXPECT_EQ(bilinear.pixelAt(x, 0).r, expectBilinear[static_cast<size_t>(x)]) << x;
        EXPECT_EQ(bilinear.pixelAt(x, 0).a, 255);
    }
}

TEST(Renderer, TexturesDefaultToSmoothSampling) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(1, 1, {kWhite}));
    EXPECT_TRUE(texture->isAntiAliased());
}

TEST(Renderer, BilinearFilteringStaysInsideTheTextureRect) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(3, 1, {kRed, kGreen, kBlue}));
    Surface surface(8, 4);
    QuadCommand quad = quadOf(texture, {8, 4});
    // Only the green texel, which lies between red and blue. The first pixel centre falls at
    // 1.0625, where a filter free to leave the rect would mix in about 44 percent red.
    quad.textureRect = {1, 0, 1, 1};
    drawAll(surface, {quad});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_TRUE(pixelNear(surface.pixelAt(x, y), kGreen)) << x << "," << y;
}

// A 20 x 20 square turned 45 degrees about the middle of a 40 x 40 target: a diamond reaching
// 14.14 pixels from the centre along the axes; a pixel is covered when its centre is inside.
TEST(Renderer, RotatedQuadCoversItsAreaAndNothingOutside) {
    // Transforms apply from right to left: the square is centred on the origin, turned, then moved
    // to the middle of the target.
    const AffineTransform turn = AffineTransform::translation(20, 20) * AffineTransform::rotationDegrees(45) *
                                 AffineTransform::translation(-10, -10);
    auto texture = RefPtr<Texture>::adopt(makeTexture(1, 1, {kWhite}));
    // Solid and textured drawing must cover exactly the same pixels.
    for (Texture* source : {static_cast<Texture*>(nullptr), texture.get()}) {
        Surface surface(40, 40);
        drawAll(surface, {quadOf(source, {20, 20}, turn)});
        int covered = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color4B p = surface.pixelAt(x, y);
                // The sum |dx| + |dy| stays below 10 * sqrt(2) inside the diamond. For pixel
                // centres it is a whole number, so 14 is inside and 15 outside, and no centre lies
                // close enough to the edge for rounding to matter.
                const float distance = std::fabs(x + 0.5f - 20) + std::fabs(y + 0.5f - 20);
                EXPECT_EQ(p.a, distance < 14.142f ? 255 : 0) << x << "," << y;
                if (p.a == 255) ++covered;
            }
        }
        // Pixel centres lie at |dx| + |dy| = 1, 2, ... from the centre, 4m of them at m: 4 * (1 + ... + 14).
        EXPECT_EQ(covered, 420);
    }
}

TEST(Renderer, TextureRectTopRowIsDrawnAtTheTopOfTheNode) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite}));
    struct FlipCase {
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    };
    // All four texels differ, so two opposite corners are enough to tell the flips apart: flipX
    // alone brings green to the top left, flipY alone brings blue.
    for (const FlipCase& c : {FlipCase{false, false, kRed, kWhite}, FlipCase{true, false, kGreen, kBlue},
                              FlipCase{false, true, kBlue, kGreen}, FlipCase{true, true, kWhite, kRed}}) {
        Surface surface(2, 2);
        QuadCommand quad = quadOf(texture, {2, 2});
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        drawAll(surface, {quad});
        EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(pixelNear(surface.pixelAt(1, 1), c.bottomRight)) << c.flipX << c.flipY;
    }
}

TEST(Renderer, TextureRectSelectsPartOfTheTexture) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(4, 1, {kRed, kGreen, kBlue, kWhite}));
    texture->setAliasTexParameters();
    Surface surface(2, 1);
    QuadCommand quad = quadOf(texture, {2, 1});
    // Starts at column 1 and is two texels wide, one for each pixel, so neither red nor white may
    // show.
    quad.textureRect = {1, 0, 2, 1};
    drawAll(surface, {quad});
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), kGreen));
    EXPECT_TRUE(pixelNear(surface.pixelAt(1, 0), kBlue));
}

TEST(Renderer, TintMultipliesColourAndOpacityScalesEverything) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(1, 1, {kWhite}));
    Surface tinted(1, 1), faded(1, 1);
    QuadCommand quad = quadOf(texture, {1, 1});
    quad.color = {255, 128, 0, 255};
    drawAll(tinted, {quad});
    // Because the target is premultiplied, opacity 128 brings the colour channels of white down to
    // 128 along with alpha.
    quad.color = {255, 255, 255, 128};
    drawAll(faded, {quad});
    EXPECT_TRUE(pixelNear(tinted.pixelAt(0, 0), {255, 128, 0, 255}));
    EXPECT_TRUE(pixelNear(faded.pixelAt(0, 0), {128, 128, 128, 128}));
}

// Semi-transparent, scaled and turned sprites take the folded-opacity bilinear path; the result
// must match the plain formula within rounding.
TEST(Renderer, FadedBilinearSpriteMatchesOpacityTimesTexel) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(1, 1, {{200, 100, 40, 255}}));
    Surface surface(16, 16);
    surface.clear({0, 0, 255, 255});
    // The one-texel quad is centred on the origin, stretched to 12 by 12, turned and moved to (8,
    // 8), so the pixel checked lies well away from its edges.
    QuadCommand quad =
        quadOf(texture, {1, 1},
               AffineTransform::translation(8, 8) * AffineTransform::rotationDegrees(30) *
                   AffineTransform::scaling(12, 12) * AffineTransform::translation(-0.5f, -0.5f));
    // Red becomes 200 * 100 / 255 = 78. Blue is 40 * 100 / 255 + 255 * 155 / 255 = 15.7 + 155, so
    // 171.
    quad.color = {255, 255, 255, 100};
    drawAll(surface, {quad});
    // 100/255 of the texel over opaque blue.
    EXPECT_TRUE(pixelNear(surface.pixelAt(8, 8), {78, 39, 171, 255}, 1));
}

TEST(Renderer, ClipRectsNestAndPopBack) {
    Surface surface(10, 10);
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    renderer.pushClip({2, 2, 4, 4});  // pixel columns 2..5, rows 4..7
    QuadCommand red = quadOf(nullptr, {10, 10});
    red.color = kRed;
    renderer.addQuad(red);
    // This clip reaches beyond the first one, but only the overlap counts: columns 4 and 5 in rows
    // 4 to 7.
    renderer.pushClip({4, 0, 10, 10});
    QuadCommand green = red;
    green.color = kGreen;
    renderer.addQuad(green);
    renderer.popClip();
    renderer.popClip();
    // Lies outside both clips, so it shows only if the two pops have brought back the unclipped
    // state.
    QuadCommand blue = quadOf(nullptr, {1, 1});
    blue.color = kBlue;
    renderer.addQuad(blue);
    renderer.popTarget();
    renderer.render();

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            Color4B expected = kClear;
            // World y from 2 to 6 in a surface 10 high is rows 4 to 7. Green was queued after red
            // and covers it from column 4 on.
            if (x >= 2 && x < 6 && y >= 4 && y < 8) expected = x >= 4 ? kGreen : kRed;
            if (x == 0 && y == 9) expected = kBlue;
            ASSERT_TRUE(pixelNear(surface.pixelAt(x, y), expected)) << x << "," << y;
        }
    }
}

TEST(Renderer, ClearRespectsTheClipAndPremultiplies) {
    Surface surface(4, 1);
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    renderer.clearTarget({200, 100, 50, 128});
    // Limits the second clear to pixels 1 and 2. The outer pixels keep the first colour, stored
    // premultiplied: 200 * 128 / 255 = 100 for red.
    renderer.pushClip({1, 0, 2, 1});
    renderer.clearTarget(kGreen);
    renderer.popClip();
    renderer.popTarget();
    renderer.render();
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), {100, 50, 25, 128}));
    EXPECT_TRUE(pixelNear(surface.pixelAt(1, 0), kGreen));
    EXPECT_TRUE(pixelNear(surface.pixelAt(2, 0), kGreen));
    EXPECT_TRUE(pixelNear(surface.pixelAt(3, 0), {100, 50, 25, 128}));
}

TEST(Renderer, CommandsGoToTheTargetCurrentWhenQueuedAndRenderMayRunHalfway) {
    Surface outer(2, 2), inner(2, 2);
    Renderer renderer;
    QuadCommand red = quadOf(nullptr, {1, 1});
    red.color = kRed;
    QuadCommand green = red;
    green.color = kGreen;
    green.transform = AffineTransform::translation(1, 0);

    renderer.pushTarget(&outer, flipToSurface(outer));
    renderer.addQuad(red);
    // Making a target current is queued like a quad, hence two commands for one quad.
    EXPECT_EQ(renderer.pendingCommands(), 2u);
    // Rendering here empties the queue but leaves outer as the current target, so work can go on
    // without pushing it again.
    renderer.render();
    EXPECT_EQ(renderer.pendingCommands(), 0u);
    EXPECT_TRUE(pixelNear(outer.pixelAt(0, 1), kRed));

    // A second target pushed and popped in between; the outer one stays current afterwards.
    renderer.pushTarget(&inner, AffineTransform::identity());
    renderer.addQuad(red);
    renderer.popTarget();
    // Lands on outer, because popping inner brings back the target below it.
    renderer.addQuad(green);
    renderer.popTarget();
    renderer.render();
    EXPECT_TRUE(pixelNear(inner.pixelAt(0, 0), kRed));  // identity: world y runs down the rows
    EXPECT_TRUE(pixelNear(inner.pixelAt(1, 1), kClear));
    EXPECT_TRUE(pixelNear(outer.pixelAt(1, 1), kGreen));
}

TEST(Renderer, MisuseIsLoggedAndDrawsNothing) {
    LogCapture log;
    Renderer renderer;
    // No target is current yet, and the next three calls lack what they need as well: a pushed
    // target, a pushed clip and a surface. Each case leaves its own message in the log, and
    // render() must cope with the queue that results.
    renderer.addQuad(quadOf(nullptr, {1, 1}));
    renderer.popTarget();
    renderer.popClip();
    renderer.pushTarget(nullptr, {});
    renderer.render();
    EXPECT_TRUE(log.contains("no target"));
    EXPECT_TRUE(log.contains("popTarget"));
    EXPECT_TRUE(log.contains("popClip"));
    EXPECT_TRUE(log.contains("without a surface"));
}

TEST(Renderer, DegenerateQuadsAndRectsOutsideTheTextureAreSafe) {
    auto texture = RefPtr<Texture>::adopt(makeTexture(2, 2, {kRed, kRed, kRed, kRed}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Surface surface(8, 8);
    std::vector<QuadCommand> quads;
    // The first four quads are hard cases: a transform with no inverse, a position that is not a
    // number, a quad without width and one far smaller than a pixel. They are queued before the
    // huge quad, so the renderer has to get past them for the pixel check to pass.
    quads.push_back(quadOf(texture, {4, 4}, AffineTransform::scaling(0, 1)));
    quads.push_back(quadOf(texture, {4, 4}, AffineTransform::translation(nan, 0)));
    quads.push_back(quadOf(texture, {0, 4}));
    quads.push_back(quadOf(texture, {4, 4}, AffineTransform::scaling(1e-7f, 1e-7f)));
    // Four units scaled by 1e7 and centred on (4, 4), so its corners lie far beyond the range of
    // the surface.
    quads.push_back(quadOf(texture, {4, 4},
                           AffineTransform::translation(4, 4) * AffineTransform::scaling(1e7f, 1e7f) *
                               AffineTransform::translation(-2, -2)));
    drawAll(surface, quads);
    EXPECT_TRUE(pixelNear(surface.pixelAt(3, 3), kRed));  // the huge one covers everything

    Surface partial(4, 1);
    QuadCommand outside = quadOf(texture, {4, 1});
    // The scale is one texel per pixel: pixel 0 reads texel 1, while pixel 3 would read texel 4 of
    // a texture only 2 wide and so stays empty.
    outside.textureRect = {1, 0, 4, 1};  // half of it beyond the texture's right edge
    drawAll(partial, {outside});
    EXPECT_TRUE(pixelNear(partial.pixelAt(0, 0), kRed));
    EXPECT_TRUE(pixelNear(partial.pixelAt(3, 0), kClear));
}

// Straight pixels -> PNG -> texture (premultiplied) -> drawn -> image (straight again) -> PNG.
TEST(Renderer, PremultipliedRoundTripThroughPngKeepsColours) {
    test::ScratchFolder folder("round_trip");
    const std::vector<Color4B> original = {
        {250, 10, 90, 255}, {30, 200, 60, 128}, {77, 66, 55, 0}, {5, 100, 240, 200}};
    std::vector<uint8_t> bytes;
    for (const auto& c : original) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    Image source;
    ASSERT_TRUE(source.initWithRawData(bytes.data(), bytes.size(), 2, 2));
    ASSERT_TRUE(source.saveToFile(folder.file("in.png"), false));

    auto loaded = RefPtr<Image>::adopt(new Image());
    ASSERT_TRUE(loaded->initWithImageFile(folder.file("in.png")));
    auto texture = RefPtr<Texture>::adopt(new Texture());
    ASSERT_TRUE(texture->initWithImage(loaded));
    // The texture keeps the very image it was given, not a copy.
    EXPECT_EQ(texture->getImage(), loaded.get());
    Surface surface(2, 2);
    QuadCommand quad = quadOf(texture, {2, 2});
    // With blending off, the surface receives the texture's premultiplied pixels as they are.
    quad.blend = BlendFunc::DISABLE;
    drawAll(surface, {quad});
    Image drawn;
    // The last argument marks the bytes as premultiplied, so that the colours can be turned back
    // into straight ones.
    ASSERT_TRUE(drawn.initWithRawData(surface.pixels.data(), surface.pixels.size(), 2, 2, true));
    ASSERT_TRUE(drawn.saveToFile(folder.file("out.png"), false));

    Image result;
    ASSERT_TRUE(result.initWithImageFile(folder.file("out.png")));
    EXPECT_TRUE(pixelNear(result.getPixel(0, 0), original[0]));
    // A partly transparent colour may lose a level on the way: green 200 at alpha 128 is stored as
    // 100 and comes back as 100 * 255 / 128 = 199.
    EXPECT_TRUE(pixelNear(result.getPixel(1, 0), original[1], 1));
    // Multiplying by alpha 0 wipes out the colour, so (77, 66, 55, 0) returns as four zeros.
    EXPECT_TRUE(pixelNear(result.getPixel(0, 1), kClear));
    EXPECT_TRUE(pixelNear(result.getPixel(1, 1), original[3], 1));
}

TEST(Renderer, OpaqueTextureAtWholePixelsIsCopiedExactly) {
    std::vector<Color4B> texels;
    for (int i = 0; i < 12; ++i)
        texels.push_back({static_cast<uint8_t>(i * 20), static_cast<uint8_t>(255 - i * 20), 7, 255});
    auto texture = RefPtr<Texture>::adopt(makeTexture(4, 3, texels));
    EXPECT_TRUE(texture->isOpaque());
    Surface surface(6, 5);
    // Leaves a border one pixel wide: the texture fills columns 1 to 4 of 6 and rows 1 to 3 of 5.
    // No two texels are alike, so a shift by one pixel would show, and so would any blending by
    // the default smooth sampling.
    drawAll(surface, {quadOf(texture, {4, 3}, AffineTransform::translation(1, 1))});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(pixelNear(surface.pixelAt(x + 1, y + 1), texels[static_cast<size_t>(y * 4 + x)]));
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), kClear));
    EXPECT_TRUE(pixelNear(surface.pixelAt(5, 4), kClear));
}

TEST(Renderer, TextureKnowsItsVisibleBounds) {
    auto texture = RefPtr<Texture>::adopt(
        makeTexture(3, 3, {kClear, kClear, kClear, kClear, kRed, kClear, kClear, kClear, {0, 0, 0, 1}}));
    EXPECT_FALSE(texture->isOpaque());
    // The box starts at the red texel (1, 1), and its far edges are exclusive. The corner texel
    // with alpha 1 already counts as visible, which is what stretches the box to 3.
    EXPECT_EQ(texture->getVisibleBounds(), (PixelBox{1, 1, 3, 3}));
}

// The fast kernels (fixed-point stepping, SIMD where the processor has it) against a plain
// floating-point composite of the same quads, away from the quads' edges. Six-bit filter weights
// and rounding at every layer keep them within a few levels.
TEST(Renderer, TurnedScaledFadedSpritesMatchAPlainComposite) {
    constexpr int kSize = 64;
    std::vector<Color4B> texels;
    // A small generator with a fixed start gives the same texels on every run; its unsigned
    // arithmetic is meant to wrap.
    uint32_t seed = 7;
    const auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 37 * 23; ++i) {
        // About a quarter of the texels are made fully transparent, and a few more are so by
        // chance.
        const auto a = static_cast<uint8_t>(next() % 4 == 0 ? 0 : next() & 0xFF);
        texels.push_back(
            {static_cast<uint8_t>(next()), static_cast<uint8_t>(next()), static_cast<uint8_t>(next()), a});
    }
    auto texture = RefPtr<Texture>::adopt(makeTexture(37, 23, texels));
    const Surface& source = texture->getSurface();

    Surface surface(kSize, kSize);
    surface.clear({20, 90, 160, 255});
    // Starts from the cleared target and stays in doubles, so the reference gathers no rounding to
    // whole levels from one quad to the next.
    std::vector<double> reference(surface.pixels.begin(), surface.pixels.end());
    // Once marked for one quad, a pixel is left out of the comparison for good, even where later
    // quads cover it fully.
    std::vector<bool> nearEdge(kSize * kSize, false);
    std::vector<QuadCommand> quads;
    for (int q = 0; q < 6; ++q) {
        QuadCommand quad = quadOf(texture, {37, 23},
                                  AffineTransform::translation(10.0f + q * 9, 14.0f + q * 7) *
                                      AffineTransform::rotationDegrees(q * 53.0f + 11) *
                                      AffineTransform::scaling(0.7f + q * 0.3f, 1.4f - q * 0.1f) *
                                      AffineTransform::translation(-18.5f, -11.5f));
        // Odd quads draw at full opacity, even ones at 90, 150 and 210.
        quad.color = {255, 255, 255, static_cast<uint8_t>(q % 2 ? 255 : 90 + q * 30)};
        quads.push_back(quad);

        // Inverse of the path from node through world to surface, so it takes a pixel centre back
        // to a point in the node.
        const AffineTransform toNode = (flipToSurface(surface) * quad.transform).inverse();
        const double opacity = quad.color.a / 255.0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Vec2 node = toNode.apply(Vec2{x + 0.5f, y + 0.5f});
                const double u = node.x, v = 23 - node.y;  // texel coordinates, rows down
                if (u < -1 || v < -1 || u > 38 || v > 24) continue;
                // A band of one texel on either side of the edge is left out, since the reference
                // does not model how edges are drawn. This also keeps the four texel reads below
                // inside the texture: u at most 36 gives x0 = 35 and x0 + 1 = 36, the last column.
                if (u < 1 || v < 1 || u > 36 || v > 22) {
                    nearEdge[static_cast<size_t>(y * kSize + x)] = true;
                    continue;
                }
                // Texel centres lie at half positions. For u = 5.75 this gives 5.25, so texel 5
                // counts three quarters and texel 6 one quarter.
                const double fu = u - 0.5, fv = v - 0.5;
                const int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
                const double wx = fu - x0, wy = fv - y0;
                double s[4];
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int tx, int ty) {
                        return static_cast<double>(source.row(ty)[tx * 4 + c]);
                    };
                    const double top = at(x0, y0) * (1 - wx) + at(x0 + 1, y0) * wx;
                    const double bottom = at(x0, y0 + 1) * (1 - wx) + at(x0 + 1, y0 + 1) * wx;
                    s[c] = (top * (1 - wy) + bottom * wy) * opacity;
                }
                double* d = &reference[static_cast<size_t>(y * kSize + x) * 4];
                // The source is premultiplied and already carries the opacity, so it is added
                // whole while the pixel below is dimmed by the source's alpha.
                for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1 - s[3] / 255);
            }
        }
    }
    drawAll(surface, quads);

    int compared = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
        if (nearEdge[static_cast<size_t>(i)]) continue;
        ++compared;
        for (int c = 0; c < 4; ++c) {
            ASSERT_NEAR(surface.pixels[static_cast<size_t>(i) * 4 + c],
                        reference[static_cast<size_t>(i) * 4 + c], 4.0)
                << "pixel " << i % kSize << "," << i / kSize << " channel " << c;
        }
    }
    // Guards against a pass in which most pixels were marked as near an edge: more than 2048 of
    // the 4096 must have been compared.
    EXPECT_GT(compared, kSize * kSize / 2);
}

// Quads queued together are composited band by band down the target; every pixel must still see
// them in their order, as when each is rendered on its own.
TEST(Renderer, QuadsRenderedTogetherMatchQuadsRenderedOneByOne) {
    auto texture =
        RefPtr<Texture>::adopt(makeTexture(2, 2, {kRed, {0, 255, 0, 128}, kClear, {0, 0, 255, 200}}));
    std::vector<QuadCommand> quads;
    for (int q = 0; q < 12; ++q) {
        // The quads climb 23 units at a time, less than their longer sides of 40 to 80 units, so
        // they pile up along the tall target. Their partial opacity makes a change of order
        // visible in the pixels, which are compared without any tolerance.
        QuadCommand quad = quadOf(texture, {2, 2},
                                  AffineTransform::translation(8.0f + q * 3, 20.0f + q * 23) *
                                      AffineTransform::rotationDegrees(q * 31.0f) *
                                      AffineTransform::scaling(9 + q, 40 - q * 2));
        quad.color = {255, 255, 255, static_cast<uint8_t>(120 + q * 10)};
        quads.push_back(quad);
    }
    Surface together(40, 300), oneByOne(40, 300);
    together.clear({20, 90, 160, 255});
    oneByOne.clear({20, 90, 160, 255});
    drawAll(together, quads);
    for (const QuadCommand& quad : quads) drawAll(oneByOne, {quad});
    EXPECT_EQ(together.pixels, oneByOne.pixels);
}

TEST(Renderer, QuadReadingItsOwnTargetSeesTheQuadsBeforeIt) {
    auto texture = RefPtr<Texture>::adopt(new Texture());
    ASSERT_TRUE(texture->initAsRenderTarget(1, 200));
    Surface& surface = texture->getMutableSurface();
    QuadCommand fill;
    fill.size = {1, 200};
    fill.color = kRed;
    // The lower half of the target copied onto its upper half, after the fill reached both.
    QuadCommand copy = quadOf(texture, {1, 100}, AffineTransform::translation(0, 100));
    // Rows 100 to 199 are read while rows 0 to 99 are written. Working down the target in bands,
    // the copy would reach the top rows before the fill had reached the rows it reads, and with
    // blending off they would end up clear. The fill therefore has to be finished over the whole
    // target first.
    copy.textureRect = {0, 100, 1, 100};
    copy.blend = BlendFunc::DISABLE;
    drawAll(surface, {fill, copy});
    EXPECT_EQ(surface.pixelAt(0, 0), kRed);
    EXPECT_EQ(surface.pixelAt(0, 199), kRed);
}

}  // namespace
// Each row of the table queues quads (global z, colour, clip or not) over one pixel pair; the
// pixels show which came last.
TEST(Renderer, GlobalZOrdersTheQuadsOfATargetAndKeepsEachQuadsClip) {
    struct Queued {
        float globalZ;
        Color4B color;
        bool clippedToLeftPixel;
    };
    struct Case {
        const char* name;
        std::vector<Queued> quads;
        Color4B left, right;
    };
    const std::vector<Case> cases = {
        {"equal z keeps queue order", {{0, kRed, false}, {0, kBlue, false}}, kBlue, kBlue},
        {"higher z drawn last", {{10, kRed, false}, {0, kBlue, false}}, kRed, kRed},
        {"negative z goes first", {{0, kRed, false}, {-1, kBlue, false}}, kRed, kRed},
        {"a moved quad keeps its clip", {{10, kRed, true}, {0, kBlue, false}}, kRed, kBlue},
        {"ties stay stable", {{5, kGreen, false}, {0, kBlue, false}, {5, kRed, true}}, kRed, kGreen},
    };
    // In the last row of the table, blue at z 0 is drawn first, then the two quads at 5 in queue
    // order: green over both pixels, then red over the left one only.
    for (const Case& c : cases) {
        Surface surface(2, 1);
        Renderer renderer;
        renderer.pushTarget(&surface, flipToSurface(surface));
        for (const Queued& q : c.quads) {
            if (q.clippedToLeftPixel) renderer.pushClip({0, 0, 1, 1});
            QuadCommand quad = quadOf(nullptr, {2, 1});
            quad.color = q.color;
            // The value holds for quads added from here on, until it is set again. The clip is
            // popped right after the quad is queued, so the quad has to carry its own clip through
            // the sorting.
            renderer.setGlobalZ(q.globalZ);
            renderer.addQuad(quad);
            if (q.clippedToLeftPixel) renderer.popClip();
        }
        renderer.setGlobalZ(0);
        renderer.popTarget();
        renderer.render();
        EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), c.left)) << c.name;
        EXPECT_TRUE(pixelNear(surface.pixelAt(1, 0), c.right)) << c.name;
    }
}

TEST(Renderer, AClearOrAnotherTargetEndsTheGlobalZOrderOfWhatCameBefore) {
    Surface surface(1, 1), other(1, 1);
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    QuadCommand red = quadOf(nullptr, {1, 1});
    red.color = kRed;
    // Sorting does not reach across the clear below. If z 10 counted there too, red would be drawn
    // last and the green would be lost.
    renderer.setGlobalZ(10);
    renderer.addQuad(red);
    renderer.setGlobalZ(0);
    renderer.clearTarget(kGreen);  // the red quad was drawn before the clear
    renderer.pushTarget(&other, flipToSurface(other));
    // Goes to the second target alone, so the first one stays green.
    renderer.addQuad(red);
    renderer.popTarget();
    renderer.popTarget();
    renderer.render();
    EXPECT_TRUE(pixelNear(surface.pixelAt(0, 0), kGreen));
    EXPECT_TRUE(pixelNear(other.pixelAt(0, 0), kRed));
}

}  // namespace eng
