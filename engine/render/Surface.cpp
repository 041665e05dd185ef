/*
 * Fills a premultiplied pixel buffer with one colour and reads single pixels back. Both work on
 * premultiplied bytes, so a read after a clear gives the scaled channels, not the straight colour
 * passed in.
 */
#include "engine/render/Surface.h"

#include <algorithm>
#include <cstring>

#include "engine/image/PixelMath.h"

namespace eng {

void Surface::clear(const Color4B& straight) {
    const uint8_t premultiplied[4] = {mulDiv255(straight.r, straight.a), mulDiv255(straight.g, straight.a),
                                      mulDiv255(straight.b, straight.a), straight.a};
    const size_t count = pixels.size() / 4;
    if (count == 0) return;
    std::memcpy(pixels.data(), premultiplied, 4);
    // Doubling copies keep the fill at memcpy speed.
    size_t filled = 1;
    // For 5 pixels the copies are 1, 2 and 1 pixels long. A chunk is at most what is already
    // filled, so source and target never overlap.
    while (filled < count) {
        const size_t chunk = std::min(filled, count - filled);
        std::memcpy(pixels.data() + filled * 4, pixels.data(), chunk * 4);
        filled += chunk;
    }
}

Color4B Surface::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B::TRANSPARENT_BLACK;
    const uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace eng
