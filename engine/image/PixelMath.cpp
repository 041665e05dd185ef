/*
 * Converts RGBA8 pixels between straight and premultiplied colour in place, skipping opaque ones,
 * which are the same in both forms.
 */
#include "engine/image/PixelMath.h"

#include <algorithm>

namespace eng {

void premultiplyPixels(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const uint32_t a = rgba[3];
        if (a == 255) continue;
        rgba[0] = mulDiv255(rgba[0], a);
        rgba[1] = mulDiv255(rgba[1], a);
        rgba[2] = mulDiv255(rgba[2], a);
    }
}

void unpremultiplyPixels(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const uint32_t a = rgba[3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest, and the minimum caps colours that exceed their alpha:
        // 200 at alpha 100 would give 510.
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (rgba[c] * 255u + a / 2) / a));
    }
}

}  // namespace eng
