#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RowPairs.h"
#include "engine/render/VectorLevel.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using span::VectorLevel;
using test::flipToSurface;
using test::makeTexture;

// Leaves the kernels at the widest level whatever the test does.
class VectorLevels : public ::testing::Test {
protected:
    void TearDown() override { span::limitVectorLevel(span::supportedVectorLevel()); }
};

uint32_t nextRandom(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

// Soft-edged texels with a quarter fully transparent, so that every kernel path is taken.
RefPtr<Texture> randomTexture(int width, int height, uint32_t seed) {
    std::vector<Color4B> texels;
    for (int i = 0; i < width * height; ++i) {
        const auto a = static_cast<uint8_t>(nextRandom(seed) % 4 == 0 ? 0 : nextRandom(seed) & 0xFF);
        texels.push_back({static_cast<uint8_t>(nextRandom(seed)), static_cast<uint8_t>(nextRandom(seed)),
                          static_cast<uint8_t>(nextRandom(seed)), a});
    }
    auto texture = RefPtr<Texture>::adopt(makeTexture(width, height, texels));
    return texture;
}

// A texture a writer has drawn into: it has no row pairs, so the other wide kernel takes it.
RefPtr<Texture> writtenTexture(int width, int height) {
    auto texture = RefPtr<Texture>::adopt(new Texture());
    texture->initAsRenderTarget(width, height);
    Surface& surface = texture->getMutableSurface();
    for (size_t i = 0; i < surface.pixels.size(); i += 4) {
        const auto a = static_cast<uint8_t>(i * 7 % 256);
        surface.pixels[i] = static_cast<uint8_t>(a * 3 / 4);
        surface.pixels[i + 1] = static_cast<uint8_t>(a / 2);
        surface.pixels[i + 2] = static_cast<uint8_t>(a / 5);
        surface.pixels[i + 3] = a;
    }
    return texture;
}

// Turned, scaled, faded, tinted, flipped and cut-out sprites over a background, with spans of every
// length and samples on the edges of their texture rectangles.
std::vector<uint8_t> drawFrame(const std::vector<RefPtr<Texture>>& textures) {
    Surface surface(96, 80);
    surface.clear({20, 90, 160, 255});
    Renderer renderer;
    renderer.pushTarget(&surface, flipToSurface(surface));
    uint32_t seed = 11;
    const auto unit = [&seed]() { return static_cast<float>(nextRandom(seed) % 1000) / 1000.0f; };
    for (int q = 0; q < 60; ++q) {
        Texture* texture = textures[static_cast<size_t>(q) % textures.size()].get();
        const Size full = texture->getContentSize();
        QuadCommand quad;
        quad.texture = texture;
        quad.textureRect =
            q % 5 == 4 ? Rect{2, 1, full.width - 5, full.height - 3} : Rect{0, 0, full.width, full.height};
        quad.size = quad.textureRect.size;
        quad.flipX = q % 3 == 1;
        quad.flipY = q % 4 == 2;
        const float scale = 0.3f + unit() * 2.5f;
        quad.transform = AffineTransform::translation(unit() * 96, unit() * 80) *
                         AffineTransform::rotationDegrees(unit() * 360) *
                         AffineTransform::scaling(scale, scale * (0.6f + unit())) *
                         AffineTransform::translation(-quad.size.width / 2, -quad.size.height / 2);
        const auto opacity = static_cast<uint8_t>(q % 3 == 0 ? 255 : 40 + nextRandom(seed) % 200);
        quad.color = q % 7 == 3 ? Color4B{200, 120, 255, opacity} : Color4B{255, 255, 255, opacity};
        renderer.addQuad(quad);
    }
    renderer.popTarget();
    renderer.render();
    return surface.pixels;
}

TEST_F(VectorLevels, EveryLevelDrawsTheSamePixels) {
    const std::vector<RefPtr<Texture>> textures = {randomTexture(37, 23, 7), randomTexture(16, 16, 3),
                                                   randomTexture(2, 9, 5), writtenTexture(21, 30)};
    span::limitVectorLevel(VectorLevel::BASELINE);
    const std::vector<uint8_t> baseline = drawFrame(textures);
    for (const VectorLevel level : {VectorLevel::AVX2, VectorLevel::AVX512}) {
        if (span::limitVectorLevel(level) != level) continue;
        EXPECT_EQ(drawFrame(textures), baseline) << "level " << static_cast<int>(level);
    }
}

TEST_F(VectorLevels, LevelIsCappedAtWhatTheProcessorHas) {
    EXPECT_EQ(span::limitVectorLevel(VectorLevel::BASELINE), VectorLevel::BASELINE);
    EXPECT_EQ(span::vectorLevel(), VectorLevel::BASELINE);
    EXPECT_EQ(span::limitVectorLevel(VectorLevel::AVX512), span::supportedVectorLevel());
}

TEST(RowPairs, InterleaveEachRowWithTheOneBelowChannelByChannel) {
    Surface surface(2, 2);
    surface.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18};
    const auto pairs = RowPairs::of(surface);
    ASSERT_TRUE(pairs.has_value());
    EXPECT_EQ(pairs->stride, 16u);
    const std::vector<uint8_t> expected = {1,  11, 2,  12, 3,  13, 4,  14, 5,  15, 6,  16, 7,  17, 8,  18,
                                           11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18};
    EXPECT_EQ(std::vector<uint8_t>(pairs->bytes.begin(), pairs->bytes.begin() + 32), expected);
    EXPECT_GE(pairs->bytes.size(), 32u + 8u) << "room for a 16-byte read at the last texel";
    EXPECT_FALSE(RowPairs::of(Surface()).has_value());
}

TEST(RowPairs, OnlyTexturesNoWriterTouchesHaveThem) {
    RefPtr<Texture> texture = randomTexture(4, 4, 1);
    ASSERT_NE(texture->getRowPairs(), nullptr);
    EXPECT_EQ(texture->getRowPairs(), texture->getRowPairs()) << "made once";
    texture->getMutableSurface();
    EXPECT_EQ(texture->getRowPairs(), nullptr);
    EXPECT_EQ(writtenTexture(4, 4)->getRowPairs(), nullptr);
}

}  // namespace
}  // namespace eng
