// Sixteen pixels at a time of bilinear samples blended premultiplied-over, reading the row pairs of
// a texture (see TexelSource::rowPairs): one 16-byte read holds all four texels of a sample, so
// the loads are half as many and need no shuffling into place. It filters down first, then across;
// every product is exact and the sum is rounded once, as in the other kernels, so every path gives
// the same pixels. Compiled for AVX-512 F and BW (engine/CMakeLists.txt gives this file its flags).
#include "engine/render/SpanKernelsWide.h"

#ifdef ENG_SPAN_WIDE

// The compiler's own intrinsic headers leave registers undefined on purpose, which its flow
// analysis then reports.
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include "engine/render/SpanFolding.h"

namespace eng::span::avx512 {
namespace {

// Six bits keep the weights within the signed bytes of the byte multiply-add.
constexpr int kWeightBits = 6;
constexpr int kWeightOne = 1 << kWeightBits;

inline __m512i repeatLanes(__m128i lane) {
    return _mm512_broadcast_i32x4(lane);
}

// Lane-wise a * b / 255 rounded, exact for bytes in 16-bit lanes.
inline __m512i mulDiv255(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// Premultiplied over of eight pixels in 16-bit lanes.
inline __m512i over16(__m512i s, __m512i d) {
    const __m512i alphas = repeatLanes(_mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    const __m512i inverse = _mm512_xor_si512(_mm512_shuffle_epi8(s, alphas), _mm512_set1_epi16(0xFF));
    return _mm512_add_epi16(s, mulDiv255(d, inverse));
}

// Sixteen pixels a step, in four groups: group g holds pixels g, g + 4, g + 8 and g + 12, one a
// 128-bit lane, so that the groups pack back into the order of the span lane by lane.
//
// Clamped, it also takes samples near the edges of the texture rectangle: a sample whose left (top)
// texel lies before the rectangle reads the first column (row) at full weight, one whose right
// (bottom) texel lies beyond it the last, which is what repeating the edge texels gives. That needs
// a rectangle of two texels or more each way.
template <Fold Folding, bool Clamped>
class RowPairBilinearOver {
public:
    RowPairBilinearOver(const TexelSource& source, const uint8_t* color)
        : rowPairs_(source.rowPairs),
          rowPairStride_(_mm512_set1_epi32(static_cast<int>(source.rowPairStride))),
          minX_(_mm512_set1_epi32(source.minX)),
          lastLeft_(_mm512_set1_epi32(source.maxX - 1)),
          minY_(_mm512_set1_epi32(source.minY)),
          lastTop_(_mm512_set1_epi32(source.maxY - 1)) {
        if constexpr (Folding != Fold::NONE) {
            short scale[8];
            for (int c = 0; c < 4; ++c) {
                scale[2 * c] = scale[2 * c + 1] = static_cast<short>((color[c] * 256 + 127) / 255);
            }
            colorScale_ = repeatLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(scale)));
        }
    }

    // The sixteen pixels from the samples at (u, v), 16.16 and already half a texel back; only
    // those of `pixels` are read and written. Transparent samples are blended too, which leaves the
    // target as it is: a branch to skip them mispredicts along the soft edges of sprites.
    void draw(__m512i u, __m512i v, uint8_t* dst, __mmask16 pixels) const {
        __m512i groups[4];
        sample(u, v, groups);
        // Lane k: pixels 4k and 4k + 1, then 4k + 2 and 4k + 3, in 16-bit lanes.
        const __m512i first = _mm512_packs_epi32(groups[0], groups[1]);
        const __m512i second = _mm512_packs_epi32(groups[2], groups[3]);
        if constexpr (Folding == Fold::NONE) {
            const __m512i s = _mm512_packus_epi16(first, second);
            const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
            if (_mm512_mask_cmpneq_epi32_mask(pixels, _mm512_and_si512(s, alpha), alpha) == 0) {
                _mm512_mask_storeu_epi32(dst, pixels, s);
                return;
            }
        }
        const __m512i d = _mm512_maskz_loadu_epi32(pixels, dst);
        const __m512i zero = _mm512_setzero_si512();
        const __m512i blendedFirst = over16(first, _mm512_unpacklo_epi8(d, zero));
        const __m512i blendedSecond = over16(second, _mm512_unpackhi_epi8(d, zero));
        _mm512_mask_storeu_epi32(dst, pixels, _mm512_packus_epi16(blendedFirst, blendedSecond));
    }

private:
    static constexpr int kShift = 2 * kWeightBits + (Folding != Fold::NONE ? 8 : 0);

    // The texel column (row) of each sample's left (top) texels and its weight, moved inside the
    // rectangle when clamping.
    static void place(__m512i coordinate, __m512i low, __m512i lastPair, __m512i& texel, __m512i& weight) {
        texel = _mm512_srai_epi32(coordinate, 16);
        weight = _mm512_and_si512(_mm512_srli_epi32(coordinate, 16 - kWeightBits),
                                  _mm512_set1_epi32(kWeightOne - 1));
        if constexpr (!Clamped) return;
        const __mmask16 before = _mm512_cmpgt_epi32_mask(low, texel);
        const __mmask16 beyond = _mm512_cmpgt_epi32_mask(texel, lastPair);
        texel = _mm512_min_epi32(_mm512_max_epi32(texel, low), lastPair);
        weight = _mm512_mask_mov_epi32(weight, before, _mm512_setzero_si512());
        weight = _mm512_mask_mov_epi32(weight, beyond, _mm512_set1_epi32(kWeightOne));
    }

    // The samples of the four groups, their channels in 32-bit lanes.
    void sample(__m512i u, __m512i v, __m512i (&groups)[4]) const {
        __m512i x, y, wx, wy;
        place(u, minX_, lastLeft_, x, wx);
        place(v, minY_, lastTop_, y, wy);
        alignas(64) uint32_t offsets[16];
        _mm512_store_si512(offsets,
                           _mm512_add_epi32(_mm512_mullo_epi32(y, rowPairStride_), _mm512_slli_epi32(x, 3)));
        // Read back through memory: one load each is cheaper than moving the lanes out one by one,
        // which the compiler would otherwise do.
        const uint32_t* at = offsets;
        asm("" : "+r"(at) : "m"(offsets));

        const __m512i one = _mm512_set1_epi32(kWeightOne);
        // Per pixel: the byte pair (64 - wy, wy) twice over, and the 16-bit pair (64 - wx, wx).
        __m512i down = _mm512_or_si512(_mm512_slli_epi32(wy, 8), _mm512_sub_epi32(one, wy));
        down = _mm512_or_si512(down, _mm512_slli_epi32(down, 16));
        __m512i across = _mm512_or_si512(_mm512_slli_epi32(wx, 16), _mm512_sub_epi32(one, wx));
        if constexpr (Folding == Fold::UNIFORM) across = _mm512_mullo_epi16(across, colorScale_);

        groups[0] = filterGroup<0>(at, down, across);
        groups[1] = filterGroup<1>(at, down, across);
        groups[2] = filterGroup<2>(at, down, across);
        groups[3] = filterGroup<3>(at, down, across);
    }

    template <int G>
    __m512i filterGroup(const uint32_t* at, __m512i down, __m512i across) const {
        const auto texels = [this](uint32_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowPairs_ + offset));
        };
        __m512i quads = _mm512_castsi128_si512(texels(at[G]));
        quads = _mm512_inserti32x4(quads, texels(at[G + 4]), 1);
        quads = _mm512_inserti32x4(quads, texels(at[G + 8]), 2);
        quads = _mm512_inserti32x4(quads, texels(at[G + 12]), 3);
        constexpr int kPixel = G * 0x55;
        // Left column r, g, b, a then right column, each filtered down.
        const __m512i columns =
            _mm512_maddubs_epi16(quads, _mm512_shuffle_epi32(down, static_cast<_MM_PERM_ENUM>(kPixel)));
        // The left and right value of each channel side by side.
        const __m512i sideBySide =
            repeatLanes(_mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15));
        __m512i weights = _mm512_shuffle_epi32(across, static_cast<_MM_PERM_ENUM>(kPixel));
        if constexpr (Folding == Fold::PER_CHANNEL) weights = _mm512_mullo_epi16(weights, colorScale_);
        const __m512i sums = _mm512_madd_epi16(_mm512_shuffle_epi8(columns, sideBySide), weights);
        return _mm512_srli_epi32(_mm512_add_epi32(sums, _mm512_set1_epi32(1 << (kShift - 1))), kShift);
    }

    const uint8_t* rowPairs_;
    __m512i rowPairStride_;
    __m512i minX_, lastLeft_, minY_, lastTop_;
    __m512i colorScale_ = _mm512_setzero_si512();
};

template <Fold Folding, bool Clamped>
void bilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count, const uint8_t* color) {
    const RowPairBilinearOver<Folding, Clamped> kernel(source, color);
    const __m512i order = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i u0 = _mm512_set1_epi32(step.u - 0x8000), v0 = _mm512_set1_epi32(step.v - 0x8000);
    const __m512i du = _mm512_set1_epi32(step.du), dv = _mm512_set1_epi32(step.dv);
    const auto at = [&](__m512i pixel, __m512i& u, __m512i& v) {
        u = _mm512_add_epi32(u0, _mm512_mullo_epi32(pixel, du));
        v = _mm512_add_epi32(v0, _mm512_mullo_epi32(pixel, dv));
    };
    __m512i u, v;
    at(order, u, v);
    // Past the span's end the coordinates may leave 32 bits; they wrap unused.
    const __m512i du16 = _mm512_slli_epi32(du, 4), dv16 = _mm512_slli_epi32(dv, 4);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        kernel.draw(u, v, dst + i * 4, 0xFFFF);
        u = _mm512_add_epi32(u, du16);
        v = _mm512_add_epi32(v, dv16);
    }
    const int rest = count - i;
    if (rest == 0) return;
    // The lanes beyond the span repeat its last sample, which lies inside the texture.
    const __m512i last = _mm512_set1_epi32(count - 1);
    at(_mm512_min_epi32(_mm512_add_epi32(order, _mm512_set1_epi32(i)), last), u, v);
    kernel.draw(u, v, dst + i * 4, static_cast<__mmask16>((1u << rest) - 1));
}

}  // namespace

void drawRowPairBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                             const uint8_t* foldedColor, bool clamped) {
    drawFolded(foldedColor, clamped, [&](auto fold, auto clamp) {
        bilinearOver<decltype(fold)::value, decltype(clamp)::value>(dst, source, step, count, foldedColor);
    });
}

}  // namespace eng::span::avx512

#endif
