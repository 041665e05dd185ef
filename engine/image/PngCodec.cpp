/*
 * Decodes PNG bytes to RGBA8 and encodes RGBA8 as PNG, wholly in memory. The public functions
 * create the libpng structs, pass them with a state struct to readPng() or writePng(), and destroy
 * them on either outcome. libpng reaches the state through two pointers: the error pointer leads
 * recordErrorAndJump() to the message string, and the I/O pointer leads the read and write
 * callbacks to the bytes. A fault jumps back into the helper, which returns false, and the message
 * is then copied to `error`.
 */
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/image/ImageCodec.h"

namespace eng::ImageCodec {
namespace {

// libpng reports faults by longjmp. Everything the decoder touches after setjmp lives in this
// caller-owned state, so nothing with a destructor is skipped and no local is left indeterminate.
struct PngReadState {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    std::string error;
    std::vector<png_bytep> rows;
    DecodedImage image;
};

struct PngWriteState {
    std::string error;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rowBuffer;
};

constexpr png_uint_32 kMaxSide = 16384;

void recordErrorAndJump(png_structp png, png_const_charp message) {
    // libpng requires that an error handler does not return. The message is copied before the
    // jump, so decodePng() or encodePng() can still report it.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    longjmp(png_jmpbuf(png), 1);
}

// Warnings (colour profile remarks and the like) leave a usable picture.
void ignoreWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // `offset` never exceeds `size`, so the subtraction cannot wrap, whereas offset + length
    // could. With 90 of 100 bytes read and 16 wanted, 16 > 10 ends the decoding.
    if (length > state->size - state->offset) png_error(png, "the data ends early (truncated file)");
    std::memcpy(out, state->data + state->offset, length);
    state->offset += length;
}

void writeToMemory(png_structp png, png_bytep in, size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->bytes.insert(state->bytes.end(), in, in + length);
}

// The bytes are already in the vector. The callback is still passed, because libpng puts its own
// stdio flush in place of a null one.
void flushNothing(png_structp) {}

// Every colour type and depth ends up as 8-bit RGBA.
void requestRgba8(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    // Turns palette entries into RGB, grey of fewer than 8 bits into 8, and a tRNS chunk into an
    // alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Only a picture with neither an alpha channel nor tRNS still lacks a fourth byte here; it
    // gets an opaque one.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Comes after all the requests, so that the row size readPng() asks for is that of the
    // converted rows.
    png_read_update_info(png, info);
}

bool readPng(png_structp png, png_infop info, PngReadState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, state, readFromMemory);
    // Has to precede png_read_info, which checks the sides in the header against these limits.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    DecodedImage& image = state->image;
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    // Asked before requestRgba8(), after which `info` describes the converted output instead of
    // the file.
    image.hasAlpha =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    requestRgba8(png, info);
    // png_read_image writes this many bytes through each row pointer, so it must equal the stride:
    // 400 bytes for a width of 100.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(image.width) * 4) {
        png_error(png, "unexpected row layout");
    }
    const size_t stride = static_cast<size_t>(image.width) * 4;
    image.pixels.resize(stride * static_cast<size_t>(image.height));
    state->rows.resize(static_cast<size_t>(image.height));
    for (size_t y = 0; y < state->rows.size(); ++y) state->rows[y] = image.pixels.data() + y * stride;
    png_read_image(png, state->rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool writePng(png_structp png, png_infop info, const uint8_t* rgba, int width, int height, bool withAlpha,
              PngWriteState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, state, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    state->rowBuffer.resize(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
        // PNG stores straight alpha, so these rows go out unchanged.
        if (withAlpha) {
            png_write_row(png, row);
            continue;
        }
        flattenRowToRgb(row, width, state->rowBuffer.data());
        png_write_row(png, state->rowBuffer.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<DecodedImage> decodePng(const uint8_t* data, size_t size, std::string& error) {
    PngReadState state;
    state.data = data;
    state.size = size;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.error, recordErrorAndJump, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Copes with a null `png` as well as a missing `info`, so both failures of creation end
        // here.
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    const bool ok = readPng(png, info, &state);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = state.error;
        return std::nullopt;
    }
    return std::move(state.image);
}

std::optional<std::vector<uint8_t>> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha,
                                              std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty image";
        return std::nullopt;
    }
    PngWriteState state;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.error, recordErrorAndJump, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    const bool ok = writePng(png, info, rgba, width, height, withAlpha, &state);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        error = state.error;
        return std::nullopt;
    }
    return std::move(state.bytes);
}

}  // namespace eng::ImageCodec
