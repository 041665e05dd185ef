#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/VisibleHull.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::flipToSurface;
using test::makeTexture;

// Straight alpha of texel (x, y) in a texture of the given size; colours vary over the texture.
using AlphaShape = std::function<uint8_t(int x, int y, int width, int height)>;

RefPtr<Texture> textureOf(int width, int height, const AlphaShape& alpha) {
    std::vector<Color4B> texels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texels.push_back({static_cast<uint8_t>(40 + x * 7), static_cast<uint8_t>(200 - y * 5),
                              static_cast<uint8_t>((x * y) & 0xFF), alpha(x, y, width, height)});
        }
    }
    auto texture = RefPtr<Texture>::adopt(makeTexture(width, height, texels));
    return texture;
}

double distanceToCentre(int x, int y, int width, int height) {
    return std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
}

// Full inside, a soft rim about a texel wide, nothing beyond.
uint8_t soft(double inside) {
    return static_cast<uint8_t>(std::lround(std::clamp(inside, 0.0, 1.0) * 255));
}

uint8_t disc(int x, int y, int w, int h) {
    return soft(std::min(w, h) / 2.0 - 1 - distanceToCentre(x, y, w, h));
}

uint8_t ring(int x, int y, int w, int h) {
    const double d = distanceToCentre(x, y, w, h);
    return soft(std::min(std::min(w, h) / 2.0 - 1 - d, d - std::min(w, h) / 4.0));
}

// A half disc standing on the bottom edge, faint toward its top.
uint8_t dome(int x, int y, int w, int h) {
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h);
    return static_cast<uint8_t>(soft(w / 2.0 - 2 - d) * (y + 1) / h);
}

// A thin stroke along a diagonal: the outline is a sliver.
uint8_t stroke(int x, int y, int, int) {
    return x - y >= 2 && x - y <= 3 ? static_cast<uint8_t>(60 + x * 9) : 0;
}

uint8_t singleTexel(int x, int y, int, int) {
    return x == 13 && y == 4 ? 1 : 0;
}

uint8_t nothing(int, int, int, int) {
    return 0;
}

// Two discs side by side, as two sprites share an atlas.
uint8_t atlas(int x, int y, int w, int h) {
    return x < w / 2 ? disc(x, y, w / 2, h) : static_cast<uint8_t>(disc(x - w / 2, y, w / 2, h) / 2);
}

// A copy whose content the renderer knows nothing about: every texel may be visible.
RefPtr<Texture> withUnknownContent(const Texture& texture) {
    auto copy = RefPtr<Texture>::adopt(new Texture());
    copy->initWithPremultipliedPixels(texture.getSurface().pixels.data(), texture.getPixelsWide(),
                                      texture.getPixelsHigh());
    copy->getMutableSurface();
    return copy;
}

struct Placement {
    float degrees, scaleX, scaleY;
    bool flipX, flipY;
    uint8_t opacity;
};

// Turns near and on the directions of the outline's sides, small and large scales, mirrored and
// stretched, faded and not.
const std::vector<Placement> kPlacements = {
    {0, 1, 1, false, false, 255},          {22.5f, 1.7f, 1.7f, false, false, 200},
    {45, 2.5f, 2.5f, true, false, 255},    {67.5f, 0.6f, 0.6f, false, true, 90},
    {90, 3, 1.2f, true, true, 255},        {112.5f, 1.3f, 4, false, false, 180},
    {135, 0.35f, 0.35f, false, true, 255}, {157.5f, 2, 2, true, false, 40},
    {7, 5.3f, 5.3f, false, false, 255},    {33.3f, 2.2f, 0.8f, true, true, 128},
    {-71, 1.1f, 3.7f, false, false, 255},  {200.6f, 4.4f, 1.9f, true, false, 230},
    {301, 0.9f, 0.9f, false, true, 255},   {359.9f, 2.9f, 2.9f, false, false, 150},
};

QuadCommand quadOf(const Texture* texture, const Rect& textureRect, const Placement& p,
                   const Surface& target) {
    QuadCommand quad;
    quad.texture = texture;
    quad.textureRect = textureRect;
    quad.size = textureRect.size;
    quad.transform = AffineTransform::translation(target.width / 2.0f + 0.37f, target.height / 2.0f - 0.21f) *
                     AffineTransform::rotationDegrees(p.degrees) *
                     AffineTransform::scaling(p.scaleX, p.scaleY) *
                     AffineTransform::translation(-quad.size.width / 2, -quad.size.height / 2);
    quad.flipX = p.flipX;
    quad.flipY = p.flipY;
    quad.color = {255, 230, 200, p.opacity};
    return quad;
}

Surface drawnOver(const QuadCommand& quad, int width, int height) {
    Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t v[4] = {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 3), 90, 255};
            std::copy(v, v + 4, surface.row(y) + x * 4);
        }
    }
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    renderer.addQuad(quad);
    renderer.popTarget();
    renderer.render();
    return surface;
}

struct ShapeCase {
    std::string name;
    AlphaShape alpha;
    int width, height;
    Rect textureRect;
};

// Skipping the pixels that can only sample fully transparent texels must change none: every shape
// under every placement, both filters and the blends that leave the target alone where the source
// is transparent, against the same texture whose content is unknown to the renderer.
TEST(VisibleHull, SkippingTransparentTexelsChangesNoPixel) {
    const std::vector<ShapeCase> shapes = {
        {"disc", disc, 24, 24, {0, 0, 24, 24}},
        {"ring", ring, 30, 26, {0, 0, 30, 26}},
        {"dome", dome, 28, 14, {0, 0, 28, 14}},
        {"stroke", stroke, 20, 16, {0, 0, 20, 16}},
        {"single texel", singleTexel, 18, 9, {0, 0, 18, 9}},
        {"nothing", nothing, 8, 8, {0, 0, 8, 8}},
        {"atlas left", atlas, 40, 20, {0, 0, 20, 20}},
        {"atlas right, a part", atlas, 40, 20, {23.5f, 2.25f, 14, 15.5f}},
    };
    for (const ShapeCase& shape : shapes) {
        RefPtr<Texture> known = textureOf(shape.width, shape.height, shape.alpha);
        RefPtr<Texture> unknown = withUnknownContent(*known);
        for (const bool smooth : {true, false}) {
            for (Texture* t : {known.get(), unknown.get()}) {
                if (smooth)
                    t->setAntiAliasTexParameters();
                else
                    t->setAliasTexParameters();
            }
            for (const BlendFunc blend : {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ADDITIVE}) {
                for (size_t i = 0; i < kPlacements.size(); ++i) {
                    Surface probe(120, 110);
                    QuadCommand quad = quadOf(known, shape.textureRect, kPlacements[i], probe);
                    quad.blend = blend;
                    const Surface cut = drawnOver(quad, probe.width, probe.height);
                    quad.texture = unknown;
                    const Surface whole = drawnOver(quad, probe.width, probe.height);
                    ASSERT_EQ(cut.pixels, whole.pixels)
                        << shape.name << (smooth ? " bilinear" : " nearest") << " placement " << i;
                }
            }
        }
    }
}

// Long spans let the fixed-point stepping drift farthest from the exact sample positions.
TEST(VisibleHull, LongStretchedSpansChangeNoPixel) {
    RefPtr<Texture> known = textureOf(24, 24, disc);
    RefPtr<Texture> unknown = withUnknownContent(*known);
    struct Stretch {
        float degrees;
        bool smooth;
    };
    for (const Stretch& s : {Stretch{0.3f, true}, {2, true}, {45, false}, {88.7f, true}, {91.2f, false}}) {
        for (Texture* t : {known.get(), unknown.get()}) {
            if (s.smooth)
                t->setAntiAliasTexParameters();
            else
                t->setAliasTexParameters();
        }
        QuadCommand quad;
        quad.texture = known;
        quad.textureRect = {0, 0, 24, 24};
        quad.size = {24, 24};
        quad.transform = AffineTransform::translation(1000, 16) *
                         AffineTransform::rotationDegrees(s.degrees) * AffineTransform::scaling(83, 1.3f) *
                         AffineTransform::translation(-12, -12);
        const Surface cut = drawnOver(quad, 2000, 32);
        quad.texture = unknown;
        EXPECT_EQ(cut.pixels, drawnOver(quad, 2000, 32).pixels) << s.degrees;
    }
}

bool inside(const VisibleHull& hull, double x, double y) {
    for (const VisibleHull::Side& side : hull.sides()) {
        if (side.nx * x + side.ny * y > side.h + 1e-9) return false;
    }
    return true;
}

TEST(VisibleHull, DiscOutlineHoldsEveryVisibleTexelAndCutsTheCorners) {
    constexpr int kSize = 32;
    RefPtr<Texture> texture = textureOf(kSize, kSize, disc);
    const VisibleHull& hull = texture->getVisibleHull();
    EXPECT_EQ(hull.sides().size(), static_cast<size_t>(VisibleHull::kMaxSides));
    const Surface& surface = texture->getSurface();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (surface.row(y)[x * 4 + 3] == 0) continue;
            const int corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            for (const auto& [cx, cy] : corners)
                ASSERT_TRUE(inside(hull, cx, cy)) << "texel " << x << "," << y;
        }
    }
    // The disc reaches 15 texels from the centre; its bounds' corners lie 21 away.
    const PixelBox& b = texture->getVisibleBounds();
    const int corners[4][2] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
    for (const auto& [x, y] : corners) EXPECT_FALSE(inside(hull, x, y)) << x << "," << y;
    EXPECT_FALSE(inside(hull, 16 + 12, 16 + 12));
    EXPECT_TRUE(inside(hull, 16 + 10, 16 + 10));
}

TEST(VisibleHull, OutlineIsDroppedWhereItCutsNothingOrContentIsUnknown) {
    RefPtr<Texture> opaque = textureOf(6, 5, [](int, int, int, int) { return uint8_t{255}; });
    EXPECT_TRUE(opaque->getVisibleHull().sides().empty());
    RefPtr<Texture> empty = textureOf(6, 5, nothing);
    EXPECT_TRUE(empty->getVisibleHull().sides().empty());
    RefPtr<Texture> round = textureOf(16, 16, disc);
    EXPECT_FALSE(round->getVisibleHull().sides().empty());
    round->getMutableSurface();
    EXPECT_TRUE(round->getVisibleHull().sides().empty());
}

}  // namespace
}  // namespace eng
