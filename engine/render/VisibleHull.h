#pragma once

#include <array>
#include <span>

#include "engine/render/Surface.h"

namespace eng {

// A convex outline around the texels of a texture that are not fully transparent, as sides
// nx * x + ny * y <= h in texel coordinates (x right, y down, texel (i, j) spanning [i, i + 1] x
// [j, j + 1]). Its sides face the directions between the axes, every 22.5 degrees; the sides along
// the axes are the visible bounds themselves. Without sides it says nothing: anything may be visible.
class VisibleHull {
public:
    struct Side {
        double nx, ny, h;
    };
    static constexpr int kMaxSides = 12;

    // An outline of nothing, for addRow to grow.
    void begin();
    // Grows the outline over the texels first .. last of row y; those in between lie inside it.
    void addRow(int y, int first, int last);
    // Keeps the sides that cut into the visible bounds, and none when nothing is visible.
    void finish(const PixelBox& visibleBounds);
    void clear() { count_ = 0; }
    std::span<const Side> sides() const { return {sides_.data(), static_cast<size_t>(count_)}; }

private:
    std::array<Side, kMaxSides> sides_{};
    int count_ = 0;
};

}  // namespace eng
