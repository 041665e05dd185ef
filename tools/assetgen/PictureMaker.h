#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace eng {
class Font;
}

namespace assetgen {

class Canvas;
struct Box;

// Draws placeholder pictures: the shape in its colour with a darker rim, the marks (symbols) laid
// over it and the picture's name on it, or one numbered figure per cell of a frame sheet.
class PictureMaker {
public:
    // Without a font the pictures carry no text.
    explicit PictureMaker(eng::Font* font) : font_(font) {}

    // Writes the picture to `fullPath` (PNG or JPEG by its extension); false after a log line.
    bool write(const PictureEntry& item, const std::string& fullPath);

private:
    void draw(const PictureEntry& item, Canvas& canvas);
    void drawFigure(Canvas& canvas, const Box& box, const PictureEntry& item, eng::Color4B colour,
                    const std::string& label);
    static void drawMarks(Canvas& canvas, const Box& box, const std::vector<Mark>& marks,
                          eng::Color4B defaultColour);
    static Box labelBoxOf(const PictureEntry& item, const Box& figure, float band);
    void drawLabel(Canvas& canvas, const Box& box, const std::string& label, eng::Color4B onColour);

    eng::Font* font_;
};

}  // namespace assetgen
