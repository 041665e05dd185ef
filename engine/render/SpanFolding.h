#pragma once

#include <cstdint>
#include <type_traits>

// How the wide kernels fold the colour of a span into their filter weights, and the choice of the
// kernel instance for a span. Only the wide kernels include this, each compiled with the flags
// of its instruction set, so that what it instantiates is compiled for that set.
namespace eng::span {

// Not at all (untinted and unfaded), one scale for every channel (faded, untinted), or a scale per
// channel.
enum class Fold { NONE, UNIFORM, PER_CHANNEL };

template <Fold F>
using FoldConstant = std::integral_constant<Fold, F>;

// Calls draw(FoldConstant<F>{}, std::bool_constant<clamped>{}) with the folding that the colour
// needs (none without a colour).
template <typename Draw>
void drawFolded(const uint8_t* foldedColor, bool clamped, Draw&& draw) {
    const auto withClamping = [&](auto fold) {
        if (clamped) {
            draw(fold, std::true_type{});
        } else {
            draw(fold, std::false_type{});
        }
    };
    if (!foldedColor) return withClamping(FoldConstant<Fold::NONE>{});
    const bool uniform = foldedColor[0] == foldedColor[3] && foldedColor[1] == foldedColor[3] &&
                         foldedColor[2] == foldedColor[3];
    if (uniform) return withClamping(FoldConstant<Fold::UNIFORM>{});
    withClamping(FoldConstant<Fold::PER_CHANNEL>{});
}

}  // namespace eng::span
