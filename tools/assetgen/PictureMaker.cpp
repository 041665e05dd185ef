/*
 * Renders one manifest entry into a canvas and saves it as an image file. write() sizes the
 * canvas, lets draw() fill it and then encodes the pixels. draw() calls drawFigure() once for a
 * plain picture or once per frame for a sheet, and each figure is layered from the back: rim,
 * fill, marks, label. The layers share the box left inside the rim, so marks and text scale with
 * the figure.
 */
#include "tools/assetgen/PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "tools/assetgen/Canvas.h"

namespace assetgen {
namespace {

// JPEG stores no transparency, so draw() lays this opaque colour under the whole picture first.
constexpr eng::Color4B kJpegBackground{240, 240, 240, 255};
constexpr float kSmallestTextSize = 7;
constexpr int kJpegQuality = 90;

bool isJpeg(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".jpg" || ext == ".jpeg";
}

eng::Color4B scaled(eng::Color4B c, float factor) {
    auto channel = [factor](uint8_t v) {
        // Clamping keeps a brightened channel from wrapping round in eight bits: 240 * 1.2 is 288
        // and becomes 255. Alpha is passed through unscaled.
        return static_cast<uint8_t>(std::clamp(std::lround(v * factor), 0L, 255L));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// Every other cell of a sheet is a little lighter, so that a running animation visibly flickers.
eng::Color4B cellColour(eng::Color4B base, int frame) {
    return frame % 2 == 0 ? base : scaled(base, 1.2f);
}

eng::Color4B textColourOn(eng::Color4B c) {
    // Green weighs most and blue least, as the eye sees them. Pure yellow comes to about 226 and
    // gets dark text, while pure blue comes to about 29 and gets white.
    const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luminance > 140 ? eng::Color4B{20, 20, 20, 255} : eng::Color4B{255, 255, 255, 255};
}

float rimWidth(const Box& box) {
    // One fortieth of the shorter side in whole pixels, held between 1 and 4: a side of 30 gives
    // 1, 100 gives 2 and 300 gives 4.
    return std::clamp(std::floor(std::min(box.width, box.height) / 40), 1.0f, 4.0f);
}

}  // namespace

bool PictureMaker::write(const PictureEntry& item, const std::string& fullPath) {
    Canvas canvas(item.width, item.height);
    draw(item, canvas);
    std::error_code ec;
    // The error code is not examined here because a folder that could not be created makes the
    // save below fail, and that is logged.
    std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path(), ec);
    eng::Image image;
    if (!image.initWithRawData(canvas.pixels().data(), canvas.pixels().size(), canvas.width(),
                               canvas.height()) ||
        !image.saveToFile(fullPath, isJpeg(fullPath), kJpegQuality)) {
        eng::log("assetgen: could not write %s", fullPath.c_str());
        return false;
    }
    return true;
}

void PictureMaker::draw(const PictureEntry& item, Canvas& canvas) {
    // This tests the entry's path while write() tests the full path, so both must end in the same
    // extension for background and encoding to agree.
    if (isJpeg(item.path)) canvas.fill(kJpegBackground);
    const Box whole{0, 0, static_cast<float>(item.width), static_cast<float>(item.height)};
    if (!item.sheet) {
        drawFigure(canvas, whole, item, item.color, item.label);
        return;
    }
    const SheetGrid& grid = *item.sheet;
    const float cellWidth = whole.width / grid.cols, cellHeight = whole.height / grid.rows;
    for (int frame = 0; frame < grid.frames; ++frame) {
        // Frames run left to right, then down: with 4 columns, frame 5 lands in column 1 of row 1
        // and is labelled "6". Cell sizes stay fractional, so 100 pixels in 3 columns do not lose
        // the remainder.
        const Box cell{(frame % grid.cols) * cellWidth, (frame / grid.cols) * cellHeight, cellWidth,
                       cellHeight};
        drawFigure(canvas, cell.inset(1), item, cellColour(item.color, frame), std::to_string(frame + 1));
    }
}

void PictureMaker::drawFigure(Canvas& canvas, const Box& box, const PictureEntry& item, eng::Color4B colour,
                              const std::string& label) {
    if (item.shape == Shape::None) return;
    // A fill has no rim, so that copies laid side by side meet without a seam.
    const float rim = item.shape != Shape::Fill && box.width >= 8 && box.height >= 8 ? rimWidth(box) : 0;
    const float band = static_cast<float>(item.border);
    if (rim > 0) canvas.fillShape(box, item.shape, scaled(colour, 0.6f), band);
    // The rim is what remains visible of the darker shape painted first. The band loses the rim on
    // both of its edges: a border of 20 with a rim of 2 leaves a band of 16 that starts 2 pixels
    // in.
    canvas.fillShape(box.inset(rim), item.shape, colour, band - 2 * rim);
    drawMarks(canvas, box.inset(rim), item.marks, textColourOn(colour));
    drawLabel(canvas, labelBoxOf(item, box.inset(rim), band - rim), label, colour);
}

void PictureMaker::drawMarks(Canvas& canvas, const Box& box, const std::vector<Mark>& marks,
                             eng::Color4B defaultColour) {
    const float shorter = std::min(box.width, box.height);
    // Mark positions are fractions of the box: (0.5, 0.5) in a 200 by 100 box at (10, 0) becomes
    // (110, 50). Sizes use the shorter side instead, so a circle stays round in an oblong box.
    auto toCanvas = [&box](UnitPoint p) { return Point{box.x + p.x * box.width, box.y + p.y * box.height}; };
    for (const Mark& mark : marks) {
        const eng::Color4B colour = mark.color.value_or(defaultColour);
        switch (mark.kind) {
            case Mark::Kind::Polygon: {
                std::vector<Point> corners;
                for (const UnitPoint& p : mark.points) corners.push_back(toCanvas(p));
                canvas.fillPolygon(corners, colour);
                break;
            }
            case Mark::Kind::Circle:
                // A circle needs at least one point and a line at least two; neither count is
                // checked here.
                canvas.fillCircle(toCanvas(mark.points[0]), mark.size * shorter, colour);
                break;
            case Mark::Kind::Line:
                canvas.fillLine(toCanvas(mark.points[0]), toCanvas(mark.points[1]), mark.size * shorter,
                                colour);
                break;
        }
    }
}

// Where the label goes: the entry's own box, else a frame's top band (its middle is a window), a
// house's walls, or the middle of the shape.
Box PictureMaker::labelBoxOf(const PictureEntry& item, const Box& figure, float band) {
    // Fractions of the figure inside its rim, not of the whole picture, so in a sheet the box
    // repeats within each cell.
    if (item.labelBox) {
        const UnitBox& unit = *item.labelBox;
        return {figure.x + unit.x * figure.width, figure.y + unit.y * figure.height,
                unit.width * figure.width, unit.height * figure.height};
    }
    switch (item.shape) {
        case Shape::Frame:
            return {figure.x, figure.y, figure.width, band};
        case Shape::House:
            return houseBody(figure);
        default:
            return figure;
    }
}

void PictureMaker::drawLabel(Canvas& canvas, const Box& box, const std::string& label,
                             eng::Color4B onColour) {
    if (!font_ || label.empty()) return;
    // The size is 40% of the box height, but at least the smaller of 80% and 14, and at most 64.
    // Heights of 10, 20, 100 and 200 give 8, 14, 40 and 64.
    eng::TextStyle style;
    // A low box (a frame's band) takes a larger share of its height, so its name stays readable.
    style.fontSize = std::clamp(box.height * 0.4f, std::min(box.height * 0.8f, 14.0f), 64.0f);
    eng::TextBitmap text = eng::rasterizeText(*font_, label, style);
    const float widest = box.width * 0.9f;
    // Text width grows roughly in proportion to font size, so one correction is enough: 300 pixels
    // wide where 180 fit turns size 40 into 24.
    if (text.width > widest) {
        style.fontSize *= widest / static_cast<float>(text.width);
        text = eng::rasterizeText(*font_, label, style);
    }
    // Tested after the shrinking, so a long name in a narrow box is dropped rather than drawn too
    // small to read.
    if (style.fontSize < kSmallestTextSize || text.width == 0) return;
    const int x = static_cast<int>(std::lround(box.x + (box.width - static_cast<float>(text.width)) / 2));
    const int y = static_cast<int>(std::lround(box.y + (box.height - static_cast<float>(text.height)) / 2));
    canvas.drawCoverage(text, x, y, textColourOn(onColour));
}

}  // namespace assetgen
