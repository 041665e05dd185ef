#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace eng {

// A box of whole pixels (or texels), half-open: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox intersection(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// A pixel buffer the renderer draws into: premultiplied RGBA8, row 0 at the top.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Surface() = default;
    Surface(int w, int h) { resize(w, h); }
    void resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }
    void clear(const Color4B& straight);
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }
    const uint8_t* row(int y) const {
        return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    }
    size_t stride() const { return static_cast<size_t>(width) * 4; }
    PixelBox bounds() const { return {0, 0, width, height}; }
    // The premultiplied pixel at (x, y); transparent black outside.
    Color4B pixelAt(int x, int y) const;
};

}  // namespace eng
