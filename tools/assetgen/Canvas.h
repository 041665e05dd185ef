#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "tools/assetgen/Manifest.h"

namespace eng {
struct TextBitmap;
}

namespace assetgen {

struct Point {
    float x = 0, y = 0;  // y counts from the top
};

struct Box {
    float x = 0, y = 0, width = 0, height = 0;  // y counts from the top

    Box inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
};

// The walls of a house shape in `box`: below the roof, narrower than the eaves.
Box houseBody(const Box& box);

// A straight-alpha RGBA picture, row 0 at the top, that shapes and text are laid over.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void fill(eng::Color4B colour);
    // Fills the shape inside `box`, with smoothed edges; a frame fills only its band of `border`.
    void fillShape(const Box& box, Shape shape, eng::Color4B colour, float border);
    // Fills a polygon by the even-odd rule, a disc, or a line of `width` with round ends; smoothed edges.
    void fillPolygon(const std::vector<Point>& corners, eng::Color4B colour);
    void fillCircle(Point centre, float radius, eng::Color4B colour);
    void fillLine(Point from, Point to, float width, eng::Color4B colour);
    // Lays text coverage over the picture with its top-left corner at (x, y).
    void drawCoverage(const eng::TextBitmap& text, int x, int y, eng::Color4B colour);

private:
    // Blends `colour` into the pixels of `bounds` by the share of their sample points inside.
    void fillCovered(const Box& bounds, eng::Color4B colour, const std::function<bool(float, float)>& inside);
    void blend(int x, int y, eng::Color4B colour, float coverage);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace assetgen
