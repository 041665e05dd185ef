#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace assetgen {

enum class Shape { Rect, RoundRect, Ellipse, Frame, Fill, House, None };

// A point or box in fractions of the figure's box: (0, 0) its top-left corner, (1, 1) its bottom-right.
struct UnitPoint {
    float x = 0, y = 0;
};
struct UnitBox {
    float x = 0, y = 0, width = 1, height = 1;
};

// A drawing laid over the shape, so that a picture can show a symbol (a house, a note) rather
// than only its name.
struct Mark {
    enum class Kind { Polygon, Circle, Line };
    Kind kind = Kind::Polygon;
    std::vector<UnitPoint> points;  // a polygon's corners, a circle's centre, a line's two ends
    float size = 0;                 // a circle's radius or a line's width, in fractions of the shorter side
    std::optional<eng::Color4B> color;  // unset: the colour the label would have
};

// A picture cut into equal cells, read row by row from the top left; cells past `frames` stay empty.
struct SheetGrid {
    int rows = 1;
    int cols = 1;
    int frames = 1;
};

// One picture to write, with every pattern of its family already filled in.
struct PictureEntry {
    std::string path;  // relative to the pack folder; the extension picks PNG or JPEG
    std::string label;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rect;
    eng::Color4B color;
    int border = 0;  // band width of a frame
    std::optional<SheetGrid> sheet;
    std::vector<Mark> marks;
    std::optional<UnitBox> labelBox;  // unset: the label is centred on the shape
};

struct SoundEntry {
    std::string path;
    double seconds = 1.0;
};

struct Manifest {
    std::vector<PictureEntry> pictures;
    std::vector<SoundEntry> sounds;
};

// Reads the "images" and "sounds" lists of a manifest file and appends their expanded entries.
// Broken entries are logged with their path and skipped; returns false when anything was wrong.
bool readManifest(const std::string& file, Manifest& into);

}  // namespace assetgen
