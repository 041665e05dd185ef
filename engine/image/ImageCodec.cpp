/*
 * Chooses the codec and holds the row conversion that both encoders use. Decoding goes by the
 * leading bytes, so a JPEG named .png still loads, while formatForPath() goes by the extension
 * alone. decode() writes `error` itself only when the format is unknown; otherwise the chosen
 * decoder does.
 */
#include "engine/image/ImageCodec.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/image/PixelMath.h"

namespace eng::ImageCodec {

ImageFormat detectFormat(const uint8_t* data, size_t size) {
    static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so short or empty input is not read past its end.
    if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0) {
        return ImageFormat::PNG;
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::JPEG;
    return ImageFormat::UNKNOWN;
}

ImageFormat formatForPath(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return ImageFormat::UNKNOWN;
    // "shot.v2.JPG" gives "jpg" after lowering; a name that ends in a dot gives an empty extension
    // and so UNKNOWN.
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png") return ImageFormat::PNG;
    if (extension == "jpg" || extension == "jpeg") return ImageFormat::JPEG;
    return ImageFormat::UNKNOWN;
}

std::optional<DecodedImage> decode(const uint8_t* data, size_t size, std::string& error) {
    switch (detectFormat(data, size)) {
        case ImageFormat::PNG:
            return decodePng(data, size, error);
        case ImageFormat::JPEG:
            return decodeJpeg(data, size, error);
        case ImageFormat::UNKNOWN:
            break;
    }
    error = size == 0 ? "the file is empty" : "neither PNG nor JPEG data";
    return std::nullopt;
}

void flattenRowToRgb(const uint8_t* rgba, int width, uint8_t* rgb) {
    for (int x = 0; x < width; ++x, rgba += 4, rgb += 3) {
        // Scaling by alpha is what blending onto black comes to: 200 at alpha 128 becomes 100.
        for (int c = 0; c < 3; ++c) rgb[c] = mulDiv255(rgba[c], rgba[3]);
    }
}

}  // namespace eng::ImageCodec
