#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace painttest {

// Straight colour of the picture's pixel at column x, row y counted from the top.
using PixelRule = std::function<eng::Color4B(int x, int y)>;

// Pictures put into the texture cache under made-up names, dropped again with the object.
class CachedPictures {
public:
    CachedPictures() = default;
    CachedPictures(const CachedPictures&) = delete;
    CachedPictures& operator=(const CachedPictures&) = delete;
    ~CachedPictures() {
        for (const std::string& key : keys_) eng::TextureCache::getInstance().removeTextureForKey(key);
    }

    const std::string& add(const std::string& key, int width, int height, const PixelRule& rule) {
        std::vector<uint8_t> bytes;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const eng::Color4B c = rule(x, y);
                bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
            }
        }
        auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        image->initWithRawData(bytes.data(), bytes.size(), width, height);
        eng::TextureCache::getInstance().removeTextureForKey(key);
        eng::TextureCache::getInstance().addImage(image, key);
        keys_.push_back(key);
        return keys_.back();
    }
    const std::string& flat(const std::string& key, int width, int height, const eng::Color4B& colour) {
        return add(key, width, height, [colour](int, int) { return colour; });
    }

private:
    std::vector<std::string> keys_;
};

// The canvas's premultiplied pixel at canvas column x, row y counted from the bottom.
inline eng::Color4B canvasPixel(const eng::RenderTexture* canvas, int x, int y) {
    return canvas->getSprite()->getTexture()->getSurface().pixelAt(x, y);
}

inline bool isCanvasClear(const eng::RenderTexture* canvas) {
    for (uint8_t byte : canvas->getSprite()->getTexture()->getSurface().pixels) {
        if (byte != 0) return false;
    }
    return true;
}

// The last drawn frame's pixel under a world point (a 640 x 960 frame, one pixel per unit).
inline eng::Color4B screenPixel(float x, float y) {
    const eng::Surface& frame = eng::Director::getInstance().getView()->framebuffer();
    return frame.pixelAt(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
}

inline ::testing::AssertionResult near(const eng::Color4B& actual, const eng::Color4B& expected,
                                       int tolerance = 1) {
    return eng::test::pixelNear(actual, expected, tolerance);
}

inline constexpr eng::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

}  // namespace painttest
