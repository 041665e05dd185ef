#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// An MPEG-1 Layer III stream of silence: one constant frame (48 kHz, mono, 32 kbit/s, no CRC)
// repeated, each frame holding no coded samples, so every decoder plays zeros.
std::vector<uint8_t> silentMp3(double seconds);

}  // namespace assetgen
