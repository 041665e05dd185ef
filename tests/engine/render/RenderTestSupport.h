/*
 * Shared helpers for render tests: fixture paths, a temporary folder, whole-file reading and
 * writing, small textures built from colour lists and a pixel comparison with a tolerance. A test
 * turns straight colours into a texture, draws it with flipToSurface as the target's transform and
 * checks the result with pixelNear. File contents go through the engine's FileUtils.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/render/Surface.h"
#include "engine/render/Texture.h"

namespace eng::test {

inline std::string renderFixture(const std::string& name) {
    return std::string(LUMARELLE_TEST_DATA_DIR) + "/render/" + name;
}

// A fresh folder for files a test writes, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::path(::testing::TempDir()) / ("lumarelle_" + name)) {
        // Clears what an interrupted run left under the same name. Two folders alive at once need
        // different names, or they would share one path.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> readFile(const std::string& path) {
    // A file that cannot be read gives an empty vector, the same as an empty file.
    return FileUtils::getInstance().getDataFromFile(path).value_or(std::vector<uint8_t>{});
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A failed ASSERT returns from this helper only, so the calling test goes on.
    ASSERT_TRUE(FileUtils::getInstance().writeDataToFile(bytes, path));
}

// A texture from straight RGBA pixels listed row by row from the top; the caller releases it.
inline Texture* makeTexture(int width, int height, const std::vector<Color4B>& straight) {
    std::vector<uint8_t> bytes;
    for (const Color4B& c : straight) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    auto* image = new Image();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    auto* texture = new Texture();
    texture->initWithImage(image);
    // Gives up the reference that came with new, once the texture has taken the image.
    image->release();
    return texture;
}

// Node space (y up) onto a surface (row 0 at the top): world (0,0) is the bottom-left pixel corner.
inline AffineTransform flipToSurface(const Surface& surface) {
    // In a surface 10 high, world y 2 lands on 8, the line between rows 7 and 8.
    return {1, 0, 0, -1, 0, static_cast<float>(surface.height)};
}

inline ::testing::AssertionResult pixelNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = 0) {
    // A difference equal to the tolerance still passes.
    const auto off = [&](uint8_t a, uint8_t e) { return std::abs(int{a} - int{e}) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        // The conversions to int matter, since a uint8_t would be printed as a character.
        return ::testing::AssertionFailure()
               << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ", "
               << int{actual.a} << ") expected (" << int{expected.r} << ", " << int{expected.g} << ", "
               << int{expected.b} << ", " << int{expected.a} << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
