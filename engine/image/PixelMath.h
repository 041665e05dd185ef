#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// x / 255 rounded to nearest, exact for every x in 0 .. 255 * 255.
constexpr uint32_t div255(uint32_t x) {
    const uint32_t t = x + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr uint8_t mulDiv255(uint32_t a, uint32_t b) {
    return static_cast<uint8_t>(div255(a * b));
}

// In place over `count` RGBA8 pixels.
void premultiplyPixels(uint8_t* rgba, size_t count);
void unpremultiplyPixels(uint8_t* rgba, size_t count);

}  // namespace eng
