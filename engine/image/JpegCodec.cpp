/*
 * Decodes JPEG bytes to RGBA8 and encodes RGBA8 as JPEG, wholly in memory. Each public function
 * owns a state struct, points the library at its error manager, runs a helper that sets the jump
 * target, and destroys the libjpeg object whether the helper succeeded or not. A fault in the
 * library formats its message into the state and jumps back to the helper, which returns false;
 * the public function then copies the message to `error`.
 */
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "engine/image/ImageCodec.h"

namespace eng::ImageCodec {
namespace {

// libjpeg reports faults by calling error_exit, which must not return; we longjmp back out of
// the library. All state the decoder touches after setjmp is caller-owned (see PngCodec.cpp).
struct JpegErrorManager {
    // Must stay the first member: recordErrorAndJump() gets a pointer to `base` and casts it to
    // the whole manager.
    jpeg_error_mgr base{};
    jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

struct JpegReadState {
    jpeg_decompress_struct info{};
    JpegErrorManager error;
    DecodedImage image;
};

struct JpegWriteState {
    jpeg_compress_struct info{};
    JpegErrorManager error;
    // Allocated by libjpeg through jpeg_mem_dest and freed by encodeJpeg().
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rowBuffer;
};

// At 16384 a side the RGBA pixels take 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr JDIMENSION kMaxSide = 16384;

[[noreturn]] void recordErrorAndJump(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    longjmp(manager->jump, 1);
}

// Data that stops early only raises a warning in libjpeg (it pads the picture with grey); we
// treat a cut-off picture as broken rather than show half of it.
void failOnTruncation(j_common_ptr info, int level) {
    // Negative levels are warnings and the rest are trace messages; everything except these two
    // warnings is dropped silently.
    const bool truncated = info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER;
    if (level < 0 && truncated) recordErrorAndJump(info);
}

void installErrorManager(JpegErrorManager& manager) {
    jpeg_std_error(&manager.base);
    manager.base.error_exit = recordErrorAndJump;
    manager.base.emit_message = failOnTruncation;
}

bool readJpeg(const uint8_t* data, size_t size, JpegReadState* state) {
    jpeg_decompress_struct& info = state->info;
    // Set before the first library call, because even jpeg_create_decompress can raise an error
    // and the jump needs a place to land.
    if (setjmp(state->error.jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Tested while only the header has been read, so an oversized picture is refused before its
    // pixels are allocated.
    if (info.image_width > kMaxSide || info.image_height > kMaxSide) ERREXIT(&info, JERR_IMAGE_TOO_BIG);
    // Makes the library write four bytes per pixel with an opaque fourth, so rows can go straight
    // into `pixels`.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    DecodedImage& image = state->image;
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.hasAlpha = false;
    const size_t stride = static_cast<size_t>(image.width) * 4;
    image.pixels.resize(stride * static_cast<size_t>(image.height));
    // jpeg_read_scanlines advances output_scanline, which also picks the row to fill next.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool writeJpeg(const uint8_t* rgba, int width, int height, int quality, JpegWriteState* state) {
    jpeg_compress_struct& info = state->info;
    if (setjmp(state->error.jump)) return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &state->buffer, &state->size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows, since the
    // defaults would overwrite its tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * 4;
    state->rowBuffer.resize(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        flattenRowToRgb(rgba + static_cast<size_t>(info.next_scanline) * stride, width,
                        state->rowBuffer.data());
        JSAMPROW row = state->rowBuffer.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_finish_compress settles the final buffer and size, so the copy has to come after it.
    state->bytes.assign(state->buffer, state->buffer + state->size);
    return true;
}

}  // namespace

std::optional<DecodedImage> decodeJpeg(const uint8_t* data, size_t size, std::string& error) {
    JpegReadState state;
    // Must be in place before readJpeg(), since the create call keeps this pointer and reports its
    // own errors through it.
    state.info.err = &state.error.base;
    installErrorManager(state.error);
    const bool ok = readJpeg(data, size, &state);
    jpeg_destroy_decompress(&state.info);
    if (!ok) {
        error = state.error.message;
        return std::nullopt;
    }
    return std::move(state.image);
}

std::optional<std::vector<uint8_t>> encodeJpeg(const uint8_t* rgba, int width, int height, int quality,
                                               std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty image";
        return std::nullopt;
    }
    JpegWriteState state;
    state.info.err = &state.error.base;
    installErrorManager(state.error);
    // The clamp holds the quality to the range libjpeg works with: 0 becomes 1 and 150 becomes
    // 100.
    const bool ok = writeJpeg(rgba, width, height, std::clamp(quality, 1, 100), &state);
    jpeg_destroy_compress(&state.info);
    std::free(state.buffer);
    if (!ok) {
        error = state.error.message;
        return std::nullopt;
    }
    return std::move(state.bytes);
}

}  // namespace eng::ImageCodec
