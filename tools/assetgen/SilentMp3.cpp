#include "tools/assetgen/SilentMp3.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kBitRate = 32000;
constexpr int kSamplesPerFrame = 1152;
// 144 x bit rate / sample rate; a whole number at these rates, so no frame needs padding.
constexpr size_t kFrameBytes = 144 * kBitRate / kSampleRate;

// Sync word, MPEG-1, Layer III, no CRC; bit-rate index 1 (32 kbit/s), 48 kHz, no padding; mono.
constexpr uint8_t kHeader[4] = {0xFF, 0xFB, 0x14, 0xC0};

}  // namespace

std::vector<uint8_t> silentMp3(double seconds) {
    const size_t frames =
        std::max<size_t>(1, static_cast<size_t>(std::ceil(seconds * kSampleRate / kSamplesPerFrame)));
    // After the header, the side information and the main data are all zero: no main-data
    // back-reference, and every granule codes no values, which decodes to silence.
    std::vector<uint8_t> frame(kFrameBytes, 0);
    std::copy(std::begin(kHeader), std::end(kHeader), frame.begin());
    std::vector<uint8_t> stream;
    stream.reserve(frames * kFrameBytes);
    for (size_t i = 0; i < frames; ++i) stream.insert(stream.end(), frame.begin(), frame.end());
    return stream;
}

}  // namespace assetgen
