#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Straight (not premultiplied) RGBA8 pixels, row 0 at the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> pixels;
};

enum class ImageFormat { UNKNOWN, PNG, JPEG };

// PNG and JPEG through libpng and libjpeg. Decoding failures never abort: they return nothing and
// describe the fault in `error`, so the caller can log it with the file's path.
namespace ImageCodec {

ImageFormat detectFormat(const uint8_t* data, size_t size);
// The format a file name asks for by its extension (case-insensitive).
ImageFormat formatForPath(const std::string& path);

std::optional<DecodedImage> decode(const uint8_t* data, size_t size, std::string& error);
std::optional<DecodedImage> decodePng(const uint8_t* data, size_t size, std::string& error);
std::optional<DecodedImage> decodeJpeg(const uint8_t* data, size_t size, std::string& error);

// `rgba` is straight RGBA8. Without alpha the picture is flattened onto black, as it shows on
// a black screen.
std::optional<std::vector<uint8_t>> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha,
                                              std::string& error);
// JPEG has no alpha: the picture is flattened onto black. Quality 1..100.
std::optional<std::vector<uint8_t>> encodeJpeg(const uint8_t* rgba, int width, int height, int quality,
                                               std::string& error);

// Straight RGBA8 pixels onto black, as RGB8.
void flattenRowToRgb(const uint8_t* rgba, int width, uint8_t* rgb);

}  // namespace ImageCodec
}  // namespace eng
