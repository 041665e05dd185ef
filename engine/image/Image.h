#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {

// A decoded picture in straight RGBA8, row 0 at the top. The pixels stay in memory so that
// callers can read them (hit masks read the alpha under a touch).
class Image : public Ref {
public:
    Image() = default;

    // Loads through the search paths. A missing, truncated or corrupt file is logged with its
    // path and leaves the image empty.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t size);
    // `data` holds width * height RGBA8 pixels; premultiplied pixels are turned back into straight ones.
    bool initWithRawData(const uint8_t* data, size_t size, int width, int height, bool premultiplied = false);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    bool hasAlpha() const { return hasAlpha_; }
    bool isEmpty() const { return pixels_.empty(); }
    const std::string& getFilePath() const { return filePath_; }
    // The pixel at column x, row y counted from the top; transparent black outside the picture.
    Color4B getPixel(int x, int y) const;

    // PNG or JPEG by the file's extension. `isToRGB` drops the alpha channel (JPEG always does).
    bool saveToFile(const std::string& path, bool isToRGB = true, int jpegQuality = 90) const;

private:
    bool initFromDecoded(const uint8_t* data, size_t size, std::string& error);

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::vector<uint8_t> pixels_;
    std::string filePath_;
};

}  // namespace eng
