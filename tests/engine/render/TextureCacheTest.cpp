#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() { cache.removeAllTextures(); }
    ~TextureCacheTest() override {
        cache.removeAllTextures();
        FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    }

    Stage stage;
    TextureCache& cache = TextureCache::getInstance();
    const std::string rgba = test::renderFixture("rgba.png");
    const std::string palette = test::renderFixture("palette.png");
    std::vector<std::string> savedSearchPaths = FileUtils::getInstance().getSearchPaths();
};

TEST_F(TextureCacheTest, LoadsOnceAndSharesTheTexture) {
    Texture* first = cache.addImage(rgba);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage(rgba), first);
    EXPECT_EQ(cache.getTextureForKey(rgba), first);
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(first->getPixelsWide(), 2);
    ASSERT_NE(first->getImage(), nullptr);
    EXPECT_EQ(first->getImage()->getPixel(1, 0).a, 128);  // straight pixels stay readable
}

TEST_F(TextureCacheTest, FindsFilesThroughTheSearchPaths) {
    FileUtils::getInstance().addSearchPath(std::string(LUMARELLE_TEST_DATA_DIR) + "/render");
    Texture* texture = cache.addImage("palette.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.getTextureForKey("palette.png"), texture);
    EXPECT_EQ(cache.getTextureForKey(palette), texture);  // the full path is the key
}

TEST_F(TextureCacheTest, MissingFileIsLoggedAndNotCached) {
    LogCapture log;
    EXPECT_EQ(cache.addImage("missing/picture.png"), nullptr);
    EXPECT_TRUE(log.contains("missing/picture.png"));
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomethingElseHolds) {
    RefPtr<Sprite> sprite = Sprite::create(rgba);
    ASSERT_TRUE(sprite);
    ASSERT_NE(cache.addImage(palette), nullptr);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(rgba), sprite->getTexture());
    EXPECT_EQ(cache.getTextureForKey(palette), nullptr);

    stage.step();  // the sprite's own autorelease drains
    sprite.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemoveByKeyAndAll) {
    cache.addImage(rgba);
    cache.addImage(palette);
    cache.removeTextureForKey(rgba);
    EXPECT_EQ(cache.getTextureForKey(rgba), nullptr);
    EXPECT_NE(cache.getTextureForKey(palette), nullptr);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesInTheNextFrame) {
    std::vector<Texture*> delivered;
    cache.addImageAsync(rgba, [&](Texture* texture) { delivered.push_back(texture); });
    cache.addImageAsync(rgba, [&](Texture* texture) { delivered.push_back(texture); });
    EXPECT_TRUE(delivered.empty());
    stage.step();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_EQ(cache.getTextureForKey(rgba), delivered[0]);
    stage.step();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(TextureCacheTest, AsyncLoadAskedForInACompletionWaitsAFrame) {
    std::vector<std::string> order;
    cache.addImageAsync(rgba, [&](Texture*) {
        order.push_back("first");
        cache.addImageAsync(palette, [&](Texture*) { order.push_back("second"); });
    });
    stage.step();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    stage.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TextureCacheTest, AsyncLoadOfAMissingFileDeliversNull) {
    LogCapture log;
    bool called = false;
    cache.addImageAsync("missing/async.png", [&](Texture* texture) {
        called = true;
        EXPECT_EQ(texture, nullptr);
    });
    stage.step();
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains("missing/async.png"));
}

TEST_F(TextureCacheTest, DirectorResetDropsUndeliveredLoads) {
    bool called = false;
    cache.addImageAsync(rgba, [&](Texture*) { called = true; });
    Director::getInstance().reset();
    stage.step();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace eng
