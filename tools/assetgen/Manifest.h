#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace assetgen {

enum class Shape { Rect, RoundRect, Ellipse, Frame, None };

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
