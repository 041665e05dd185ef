/*
 * Converts the framebuffer's four-byte pixels to three-byte RGB rows and has libpng write them to
 * a file. writeScreenshot refuses an empty framebuffer, makes the folder and opens the file before
 * it builds the pixel buffer and row pointers. It keeps ownership of the file and both buffers and
 * lends encodePng plain pointers, so they are released whether or not encoding succeeds.
 */
#include "host/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace host {
namespace {

// Premultiplied colour over black is the colour itself; the alpha is dropped.
std::vector<uint8_t> opaqueRows(const eng::Surface& framebuffer) {
    // Widening to size_t first keeps the product from overflowing int. The output rows are packed,
    // at width * 3 bytes each.
    std::vector<uint8_t> rgb(static_cast<size_t>(framebuffer.width) * framebuffer.height * 3);
    for (int y = 0; y < framebuffer.height; ++y) {
        const uint8_t* in = framebuffer.row(y);
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * framebuffer.width * 3;
        for (int x = 0; x < framebuffer.width; ++x) {
            out[x * 3] = in[x * 4];
            out[x * 3 + 1] = in[x * 4 + 1];
            out[x * 3 + 2] = in[x * 4 + 2];
        }
    }
    return rgb;
}

// Kept free of objects with destructors: the encoder reports errors by a long jump.
bool encodePng(FILE* file, int width, int height, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 when called directly; a later libpng error jumps back here with another
    // value, and the clean-up below serves both cases. `png` and `info` are not modified after
    // this point, so they still hold their values after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, rows, static_cast<png_uint_32>(height));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeScreenshot(const eng::Surface& framebuffer, const std::string& path) {
    if (framebuffer.width <= 0 || framebuffer.height <= 0) {
        eng::log("lumarelle: no framebuffer to write to %s", path.c_str());
        return false;
    }
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code overload does not throw. Its result is not looked at, because without the
    // folder the fopen below fails and is reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        eng::log("lumarelle: cannot write screenshot %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> rgb = opaqueRows(framebuffer);
    std::vector<png_bytep> rows(static_cast<size_t>(framebuffer.height));
    // These pointers lead into `rgb`, which must not be resized or destroyed until encoding is
    // over.
    for (int y = 0; y < framebuffer.height; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * framebuffer.width * 3;
    const bool encoded = encodePng(file, framebuffer.width, framebuffer.height, rows.data());
    // Closes the file even after a failed encode. Buffered data may reach the disk only now, so a
    // failed close counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        eng::log("lumarelle: writing screenshot %s failed", path.c_str());
        return false;
    }
    eng::log("lumarelle: screenshot %s", path.c_str());
    return true;
}

}  // namespace host
