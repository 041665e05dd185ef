#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Surface.h"

namespace eng {

// A surface's texels with each row interleaved with the row below it, channel by channel: the eight
// bytes at (x, y) are r, r', g, g', b, b', a, a' of texels (x, y) and (x, y + 1). One 16-byte read
// at (x, y) then holds all four texels of a bilinear sample, ready to be filtered down. The last
// row pairs with itself.
struct RowPairs {
    std::vector<uint8_t> bytes;
    size_t stride = 0;

    // Nothing for an empty surface or one too large for 32-bit byte offsets.
    static std::optional<RowPairs> of(const Surface& surface);
};

}  // namespace eng
