/*
 * Rasterises shapes, marks and text into an RGBA byte buffer with smoothed edges. The shape,
 * polygon, circle and line fills each hand fillCovered a bounding box and a test for whether a
 * point lies inside. That function counts the sample points hit in each pixel and passes the share
 * on to blend, which does the alpha arithmetic. Text skips the sampling, since its bitmap already
 * carries coverage, and goes to blend directly.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextLayout.h"

namespace assetgen {

// A 100 by 100 box at the origin gives walls at x 10, y 38, 80 wide and 62 high, ending on the
// box's bottom edge. They start slightly above the roof's lower edge at 40, so rounding can't open
// a gap between the two.
Box houseBody(const Box& box) {
    return {box.x + box.width * 0.1f, box.y + box.height * 0.38f, box.width * 0.8f, box.height * 0.62f};
}

namespace {

// Gives 16 samples a pixel, so edge coverage moves in steps of 1/16. The cost of a fill grows with
// the square of this number.
constexpr int kSamplesPerAxis = 4;

// Measures the distance to the nearest point of the box shrunk by `radius`, which matters only in
// the corners. A radius of 0 makes it a plain rectangle. The left and top edges belong to the box,
// the right and bottom ones don't. The radius must not exceed half the shorter side, or std::clamp
// gets its limits in the wrong order.
bool insideRoundRect(const Box& box, float px, float py, float radius) {
    if (px < box.x || py < box.y || px >= box.x + box.width || py >= box.y + box.height) return false;
    const float cx = std::clamp(px, box.x + radius, box.x + box.width - radius);
    const float cy = std::clamp(py, box.y + radius, box.y + box.height - radius);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
}

bool insideEllipse(const Box& box, float px, float py) {
    const float rx = box.width / 2, ry = box.height / 2;
    // A flat box would divide by zero below.
    if (rx <= 0 || ry <= 0) return false;
    const float dx = (px - box.x - rx) / rx, dy = (py - box.y - ry) / ry;
    return dx * dx + dy * dy <= 1;
}

// A roof over the top two fifths of the box and a body below it, narrower than the roof's eaves.
bool insideHouse(const Box& box, float px, float py) {
    const float roofBottom = box.y + box.height * 0.4f;
    const float middle = box.x + box.width / 2;
    if (py >= box.y && py < roofBottom) {
        // The half width grows evenly from 0 at the top: in a 100 by 100 box, at 20 of the roof's
        // 40 rows, it is 25, so x 25 to 75 is inside.
        const float halfWidthHere = (py - box.y) / (roofBottom - box.y) * box.width / 2;
        return std::fabs(px - middle) <= halfWidthHere;
    }
    const Box body = houseBody(box);
    return insideRoundRect(body, px, py, 0);
}

bool insideShape(const Box& box, Shape shape, float border, float px, float py) {
    switch (shape) {
        case Shape::Rect:
        case Shape::Fill:
            return insideRoundRect(box, px, py, 0);
        case Shape::RoundRect:
            return insideRoundRect(box, px, py, std::min(box.width, box.height) / 6);
        case Shape::Ellipse:
            return insideEllipse(box, px, py);
        case Shape::Frame:
            // If the border is more than half the box, the inset box has a negative size and
            // contains no point, so the frame is filled solid. A box 10 wide with a border of 6
            // leaves a width of -2.
            return insideRoundRect(box, px, py, 0) && !insideRoundRect(box.inset(border), px, py, 0);
        case Shape::House:
            return insideHouse(box, px, py);
        case Shape::None:
            return false;
    }
    // Reached only by a value outside the enumerators; without it the function would end without a
    // result.
    return false;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. In a
// square from 10 to 40, the point (25, 25) crosses just the right edge, while (5, 25) crosses both
// sides and is outside.
bool insidePolygon(const std::vector<Point>& corners, float px, float py) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // The first comparison also drops horizontal edges, which keeps the division from meeting
        // a zero height.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float distanceToSegment(Point from, Point to, float px, float py) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    // `t` is the position of the closest point along the segment. Clamping it to the ends is what
    // rounds a line's caps, and a segment of no length is treated as a point.
    const float t = lengthSquared > 0
                        ? std::clamp(((px - from.x) * dx + (py - from.y) * dy) / lengthSquared, 0.0f, 1.0f)
                        : 0;
    return std::hypot(px - (from.x + t * dx), py - (from.y + t * dy));
}

// `points` must not be empty, since front() is read first; the callers pass at least one point.
Box boundsOf(const std::vector<Point>& points, float grow) {
    float left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow};
}

}  // namespace

// The factors are widened before multiplying so that a large picture can't overflow int. The zeros
// leave the canvas fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

// Overwrites every pixel, alpha included, instead of blending.
void Canvas::fill(eng::Color4B colour) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = colour.r;
        pixels_[i + 1] = colour.g;
        pixels_[i + 2] = colour.b;
        pixels_[i + 3] = colour.a;
    }
}

void Canvas::fillShape(const Box& box, Shape shape, eng::Color4B colour, float border) {
    if (shape == Shape::None || box.width <= 0 || box.height <= 0) return;
    fillCovered(box, colour, [&](float px, float py) { return insideShape(box, shape, border, px, py); });
}

void Canvas::fillPolygon(const std::vector<Point>& corners, eng::Color4B colour) {
    if (corners.size() < 3) return;
    fillCovered(boundsOf(corners, 0), colour,
                [&](float px, float py) { return insidePolygon(corners, px, py); });
}

void Canvas::fillCircle(Point centre, float radius, eng::Color4B colour) {
    if (radius <= 0) return;
    fillCovered(boundsOf({centre}, radius), colour,
                [&](float px, float py) { return std::hypot(px - centre.x, py - centre.y) <= radius; });
}

void Canvas::fillLine(Point from, Point to, float width, eng::Color4B colour) {
    if (width <= 0) return;
    const float half = width / 2;
    fillCovered(boundsOf({from, to}, half), colour,
                [&](float px, float py) { return distanceToSegment(from, to, px, py) <= half; });
}

void Canvas::fillCovered(const Box& bounds, eng::Color4B colour,
                         const std::function<bool(float, float)>& inside) {
    // Rounds outwards to whole pixels and clips to the canvas, so a shape may hang over an edge.
    // Bounds from 2.3 to 6.8 visit columns 2 to 6.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.width)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.height)));
    constexpr float step = 1.0f / kSamplesPerAxis;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 within the pixel, never on its
                    // border, so a rectangle on whole coordinates gets no half-covered edge.
                    hits += inside(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step);
                }
            }
            if (hits > 0) blend(x, y, colour, static_cast<float>(hits) / (kSamplesPerAxis * kSamplesPerAxis));
        }
    }
}

void Canvas::drawCoverage(const eng::TextBitmap& text, int x, int y, eng::Color4B colour) {
    for (int row = 0; row < text.height; ++row) {
        for (int col = 0; col < text.width; ++col) {
            const uint8_t coverage = text.at(col, row);
            const int px = x + col, py = y + row;
            // The position may be negative or run past the canvas; this test is the only clipping
            // text gets, as blend checks no range.
            if (coverage == 0 || px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            blend(px, py, colour, coverage / 255.0f);
        }
    }
}

// Lays the colour over the pixel with straight alpha. Half-covering an opaque 32 with opaque 255
// gives 127.5 + 16 = 143.5, stored as 144.
void Canvas::blend(int x, int y, eng::Color4B colour, float coverage) {
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    const float srcA = colour.a / 255.0f * coverage;
    const float dstA = p[3] / 255.0f;
    const float outA = srcA + dstA * (1 - srcA);
    // A transparent colour over a transparent pixel would divide by zero in `mix`.
    if (outA <= 0) return;
    auto mix = [&](uint8_t src, uint8_t dst) {
        // Dividing by the resulting alpha keeps the colour unweighted: red at half coverage over
        // an empty pixel stays 255 and only its alpha drops.
        return static_cast<uint8_t>(std::lround((src * srcA + dst * dstA * (1 - srcA)) / outA));
    };
    p[0] = mix(colour.r, p[0]);
    p[1] = mix(colour.g, p[1]);
    p[2] = mix(colour.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

}  // namespace assetgen
