/*
 * Builds the interleaved copy of a surface: of() turns away sizes it cannot index, allocates one
 * zeroed buffer with spare bytes at its end, then writes each row beside the one below it.
 */
#include "engine/render/RowPairs.h"

#include <limits>

namespace eng {

std::optional<RowPairs> RowPairs::of(const Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0) return std::nullopt;
    // Four bytes per texel, doubled because each entry also carries the row below: 10 texels make
    // 80 bytes.
    const size_t stride = static_cast<size_t>(surface.width) * 8;
    // A 16-byte read at the last texel of the last row runs 8 bytes past it.
    const size_t size = stride * static_cast<size_t>(surface.height) + 8;
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    RowPairs pairs;
    pairs.stride = stride;
    pairs.bytes.assign(size, 0);
    for (int y = 0; y < surface.height; ++y) {
        const uint8_t* upper = surface.row(y);
        const uint8_t* lower = surface.row(std::min(y + 1, surface.height - 1));
        uint8_t* out = pairs.bytes.data() + static_cast<size_t>(y) * stride;
        for (size_t i = 0; i < surface.stride(); ++i) {
            out[2 * i] = upper[i];
            out[2 * i + 1] = lower[i];
        }
    }
    return pairs;
}

}  // namespace eng
