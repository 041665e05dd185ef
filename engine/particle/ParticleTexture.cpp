/*
 * Finds the picture for a particle system, trying the plist's own folder, then the search paths,
 * and falling back on a small dot drawn in code. The dot is built once and shared, so a missing or
 * unreadable picture still leaves the system something to draw.
 */
#include "engine/particle/ParticleTexture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr int kDotSize = 16;

// Gives an empty string when there is no such file, which sends the caller on to the search paths.
// An absolute name is not joined to the plist's folder.
std::string besidePlist(const std::string& textureFileName, const std::string& plistPath) {
    if (FileUtils::isAbsolutePath(textureFileName)) return "";
    const std::string plistFullPath = FileUtils::getInstance().fullPathForFilename(plistPath);
    if (plistFullPath.empty()) return "";
    const std::filesystem::path candidate =
        std::filesystem::path(plistFullPath).parent_path() / textureFileName;
    // With an error code the check reports failure as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(candidate, ec) ? candidate.string() : "";
}

Texture* makeDot() {
    // Coverage falls off linearly over the outer two texels, so the dot stays round when scaled.
    std::vector<uint8_t> pixels(static_cast<size_t>(kDotSize * kDotSize) * 4);
    const float centre = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            // Distances are measured from texel centres. Texel (0, 7) lies about 7.52 from the
            // centre at 8, so its coverage is about 0.24 and its value 62; a corner, at about
            // 10.6, clamps to 0.
            const float coverage = std::clamp((centre - distance) / 2.0f, 0.0f, 1.0f);
            const auto value = static_cast<uint8_t>(std::lround(coverage * 255));
            // White with premultiplied alpha has the same value in all four channels.
            std::fill_n(pixels.begin() + (y * kDotSize + x) * 4, 4, value);
        }
    }
    auto* texture = new Texture();
    texture->initWithPremultipliedPixels(pixels.data(), kDotSize, kDotSize);
    return texture;
}

}  // namespace

Texture* defaultParticleTexture() {
    // Made on the first call and held by this static reference, so callers receive a pointer they
    // do not own.
    static RefPtr<Texture> dot = [] {
        auto made = RefPtr<Texture>::adopt(makeDot());
        return made;
    }();
    return dot.get();
}

RefPtr<Texture> loadParticleTexture(const std::string& textureFileName, const std::string& plistPath) {
    // A plist that names no texture is a normal case and logs nothing.
    if (textureFileName.empty()) return defaultParticleTexture();
    std::string fullPath = besidePlist(textureFileName, plistPath);
    if (fullPath.empty()) fullPath = FileUtils::getInstance().fullPathForFilename(textureFileName);
    if (fullPath.empty()) {
        // Named by the path beside the plist, where the pack keeps particle pictures.
        const std::string looked =
            (std::filesystem::path(plistPath).parent_path() / textureFileName).string();
        logAssetNotLoaded("particle", looked, "texture of " + plistPath + " not found; using a white dot");
        return defaultParticleTexture();
    }
    // A null result means the file was found but gave no texture, hence a different log message
    // from the one above.
    if (Texture* texture = TextureCache::getInstance().addImage(fullPath)) return texture;
    logAssetNotLoaded("particle", fullPath, "texture of " + plistPath + " cannot be read; using a white dot");
    return defaultParticleTexture();
}

}  // namespace eng
