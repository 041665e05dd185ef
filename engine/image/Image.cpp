/*
 * Fills an image with straight RGBA8 pixels from a file, from encoded bytes or from raw pixels,
 * and writes them out again as PNG or JPEG. Both encoded routes meet in initFromDecoded(), which
 * hands the fault text back instead of logging it, because its callers know where the bytes came
 * from. The members are set only after the input has been accepted.
 */
#include "engine/image/Image.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/PixelMath.h"

namespace eng {

bool Image::initWithImageFile(const std::string& path) {
    const auto data = FileUtils::getInstance().getDataFromFile(path);
    if (!data) {
        logAssetNotLoaded("Image", path, "no such file");
        return false;
    }
    std::string error;
    if (!initFromDecoded(data->data(), data->size(), error)) {
        logAssetNotLoaded("Image", path, "cannot decode: " + error);
        return false;
    }
    filePath_ = FileUtils::getInstance().fullPathForFilename(path);
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    std::string error;
    if (initFromDecoded(data, size, error)) return true;
    log("Image: cannot decode image data in memory: %s", error.c_str());
    return false;
}

bool Image::initFromDecoded(const uint8_t* data, size_t size, std::string& error) {
    auto decoded = ImageCodec::decode(data, size, error);
    if (!decoded) return false;
    width_ = decoded->width;
    height_ = decoded->height;
    hasAlpha_ = decoded->hasAlpha;
    pixels_ = std::move(decoded->pixels);
    return true;
}

bool Image::initWithRawData(const uint8_t* data, size_t size, int width, int height, bool premultiplied) {
    // Negative sides are raised to 0 before the casts, since a negative int would turn into a huge
    // size_t. A 2 x 3 picture needs 2 * 3 * 4 = 24 bytes.
    const size_t needed =
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (width <= 0 || height <= 0 || !data || size < needed) {
        log("Image: raw data of %zu bytes does not hold %d x %d pixels", size, width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    // Bytes past `needed` are ignored, so a larger buffer is accepted.
    pixels_.assign(data, data + needed);
    if (premultiplied) unpremultiplyPixels(pixels_.data(), pixels_.size() / 4);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT_BLACK;
    // Rows are packed without padding: in a picture 10 wide, the pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Image::saveToFile(const std::string& path, bool isToRGB, int jpegQuality) const {
    if (isEmpty()) {
        log("Image: nothing to save to \"%s\"", path.c_str());
        return false;
    }
    std::string error;
    std::optional<std::vector<uint8_t>> encoded;
    // isToRGB matters to PNG alone and the quality to JPEG alone. UNKNOWN leaves `encoded` empty
    // and so takes the same way out as a failed encoder.
    switch (ImageCodec::formatForPath(path)) {
        case ImageFormat::PNG:
            encoded = ImageCodec::encodePng(pixels_.data(), width_, height_, hasAlpha_ && !isToRGB, error);
            break;
        case ImageFormat::JPEG:
            encoded = ImageCodec::encodeJpeg(pixels_.data(), width_, height_, jpegQuality, error);
            break;
        case ImageFormat::UNKNOWN:
            error = "the extension names neither PNG nor JPEG";
            break;
    }
    if (!encoded) {
        log("Image: cannot save \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::getInstance().writeDataToFile(*encoded, path);
}

}  // namespace eng
