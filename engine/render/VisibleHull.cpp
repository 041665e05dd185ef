#include "engine/render/VisibleHull.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {
namespace {

double along(const VisibleHull::Side& side, double x, double y) {
    return side.nx * x + side.ny * y;
}

}  // namespace

void VisibleHull::begin() {
    count_ = 0;
    for (int step = 1; step < 16; ++step) {
        if (step % 4 == 0) continue;
        const double angle = step * std::numbers::pi / 8;
        sides_[static_cast<size_t>(count_++)] = {std::cos(angle), std::sin(angle),
                                                 -std::numeric_limits<double>::infinity()};
    }
}

// A side reaches farthest over a run of texels at the corner of an end texel its normal points to.
void VisibleHull::addRow(int y, int first, int last) {
    for (int i = 0; i < count_; ++i) {
        Side& side = sides_[static_cast<size_t>(i)];
        const double x = side.nx > 0 ? last + 1 : first;
        const double cornerY = side.ny > 0 ? y + 1 : y;
        side.h = std::max(side.h, along(side, x, cornerY));
    }
}

// A side that every corner of the bounds satisfies cuts nothing the bounds do not cut already.
void VisibleHull::finish(const PixelBox& visibleBounds) {
    if (visibleBounds.isEmpty()) {
        count_ = 0;
        return;
    }
    const PixelBox& b = visibleBounds;
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        const Side& side = sides_[static_cast<size_t>(i)];
        const double x = side.nx > 0 ? b.x1 : b.x0, y = side.ny > 0 ? b.y1 : b.y0;
        if (along(side, x, y) > side.h) sides_[static_cast<size_t>(kept++)] = side;
    }
    count_ = kept;
}

}  // namespace eng
