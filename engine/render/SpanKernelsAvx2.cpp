// Eight pixels at a time for the commonest span of all: bilinear samples blended premultiplied-over.
// Compiled for AVX2 (engine/CMakeLists.txt gives this file its flags) and only called when the
// processor has it (see SpanKernels.cpp). The weights and the rounding are those of the SSE2
// kernels and every product is exact, so every path gives the same pixels.
#include "engine/render/SpanKernelsWide.h"

#ifdef ENG_SPAN_WIDE

#include <immintrin.h>

#include "engine/render/SpanFolding.h"

#include <cstring>

namespace eng::span::avx2 {
namespace {

// Six bits keep the weights within the signed bytes of the byte multiply-add.
constexpr int kWeightBits = 6;
constexpr int kWeightOne = 1 << kWeightBits;

// Lane-wise a * b / 255 rounded, exact for bytes in 16-bit lanes.
inline __m256i mulDiv255(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Premultiplied over of four pixels in 16-bit lanes.
inline __m256i over16(__m256i s, __m256i d) {
    const __m256i alphas = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                            7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i inverse = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphas), _mm256_set1_epi16(0xFF));
    return _mm256_add_epi16(s, mulDiv255(d, inverse));
}

// Texel pairs (left, right) of four pixels at texel offsets a, b (low lane) and c, d (high lane).
// Plain loads beat the gather instructions here.
inline __m256i loadPairs(const uint8_t* row, int a, int b, int c, int d) {
    const auto pair = [row](int offset) {
        long long texels;
        std::memcpy(&texels, row + static_cast<ptrdiff_t>(offset) * 4, sizeof(texels));
        return texels;
    };
    return _mm256_set_epi64x(pair(d), pair(c), pair(b), pair(a));
}

// Dword k of each lane in all four dwords of that lane; the shuffle needs its pattern as a constant.
inline __m256i repeatDword(__m256i v, int k) {
    switch (k) {
        case 0:
            return _mm256_shuffle_epi32(v, 0x00);
        case 1:
            return _mm256_shuffle_epi32(v, 0x55);
        case 2:
            return _mm256_shuffle_epi32(v, 0xAA);
        default:
            return _mm256_shuffle_epi32(v, 0xFF);
    }
}

// The 16-bit weights of the lane's dwords 2g and 2g + 1, each repeated for the four channels of
// its pixel: the layout of the pixel pairs that loadPairs puts in a lane.
inline __m256i spreadPairs(__m256i weights, int g) {
    const auto a0 = static_cast<char>(8 * g), a1 = static_cast<char>(8 * g + 1);
    const auto b0 = static_cast<char>(8 * g + 4), b1 = static_cast<char>(8 * g + 5);
    const __m256i control = _mm256_setr_epi8(a0, a1, a0, a1, a0, a1, a0, a1, b0, b1, b0, b1, b0, b1, b0, b1,
                                             a0, a1, a0, a1, a0, a1, a0, a1, b0, b1, b0, b1, b0, b1, b0, b1);
    return _mm256_shuffle_epi8(weights, control);
}

// Bilinear samples blended premultiplied-over, eight pixels a step. The pixels run in the order
// 0, 1, 4, 5 | 2, 3, 6, 7 across the two lanes of the coordinate vectors, which is the order in
// which the pair loads deliver them.
//
// Clamped, it also takes samples near the edges of the texture rectangle: a sample whose left (top)
// texel lies before the rectangle reads the first column (row) at full weight, one whose right
// (bottom) texel lies beyond it the last, which is what repeating the edge texels gives. That needs
// a rectangle of two texels or more each way.
template <Fold Folding, bool Clamped>
class BilinearOver {
public:
    BilinearOver(const TexelSource& source, const uint8_t* color)
        : top_(source.pixels),
          bottom_(source.pixels + source.stride),
          strides_(_mm256_set1_epi32(static_cast<int>(source.stride / 4))),
          minX_(_mm256_set1_epi32(source.minX)),
          lastLeft_(_mm256_set1_epi32(source.maxX - 1)),
          minY_(_mm256_set1_epi32(source.minY)),
          lastTop_(_mm256_set1_epi32(source.maxY - 1)) {
        if constexpr (Folding != Fold::NONE) {
            short scale[16];
            for (int c = 0; c < 4; ++c) {
                const auto s = static_cast<short>((color[c] * 256 + 127) / 255);
                scale[2 * c] = scale[2 * c + 1] = scale[8 + 2 * c] = scale[8 + 2 * c + 1] = s;
            }
            colorScale_ = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(scale));
        }
    }

    // Eight pixels from the samples at (u, v), 16.16 and already half a texel back. Transparent
    // samples are blended too, which leaves the target as it is: the branch that would skip them
    // costs more in mispredictions along the soft edges of sprites than the blend does.
    void draw(__m256i u, __m256i v, uint8_t* dst) const {
        __m256i low, high;
        sample(u, v, low, high);
        auto* out = reinterpret_cast<__m256i*>(dst);
        if constexpr (Folding == Fold::NONE) {
            const __m256i s = inOrder(_mm256_packus_epi16(low, high));
            if (_mm256_testc_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) {
                _mm256_storeu_si256(out, s);
                return;
            }
        }
        // In the order of the samples: pixels 0, 1, 4, 5 | 2, 3, 6, 7.
        const __m256i d = inOrder(_mm256_loadu_si256(out));
        const __m256i zero = _mm256_setzero_si256();
        const __m256i blendedLow = over16(low, _mm256_unpacklo_epi8(d, zero));
        const __m256i blendedHigh = over16(high, _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(out, inOrder(_mm256_packus_epi16(blendedLow, blendedHigh)));
    }

private:
    static constexpr int kShift = 2 * kWeightBits + (Folding != Fold::NONE ? 8 : 0);

    // Swaps the middle pixel pairs: 0, 1, 2, 3 | 4, 5, 6, 7 and 0, 1, 4, 5 | 2, 3, 6, 7 both ways.
    static __m256i inOrder(__m256i pixels) { return _mm256_permute4x64_epi64(pixels, 0xD8); }

    // The texel column (row) of each sample's left (top) texels and its weight, moved inside the
    // rectangle when clamping.
    static void place(__m256i coordinate, __m256i low, __m256i lastPair, __m256i& texel, __m256i& weight) {
        texel = _mm256_srai_epi32(coordinate, 16);
        weight = _mm256_and_si256(_mm256_srli_epi32(coordinate, 16 - kWeightBits),
                                  _mm256_set1_epi32(kWeightOne - 1));
        if constexpr (!Clamped) return;
        const __m256i before = _mm256_cmpgt_epi32(low, texel);
        const __m256i beyond = _mm256_cmpgt_epi32(texel, lastPair);
        texel = _mm256_min_epi32(_mm256_max_epi32(texel, low), lastPair);
        weight = _mm256_andnot_si256(before, weight);
        weight = _mm256_blendv_epi8(weight, _mm256_set1_epi32(kWeightOne), beyond);
    }

    // The samples in 16-bit lanes: pixels 0, 1 | 2, 3 in `low`, 4, 5 | 6, 7 in `high`.
    void sample(__m256i u, __m256i v, __m256i& low, __m256i& high) const {
        __m256i x, y, wx, wy;
        place(u, minX_, lastLeft_, x, wx);
        place(v, minY_, lastTop_, y, wy);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y, strides_), x);
        alignas(32) int at[8];  // pixels 0, 1, 4, 5, 2, 3, 6, 7
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
        const __m256i tops[2] = {loadPairs(top_, at[0], at[1], at[4], at[5]),
                                 loadPairs(top_, at[2], at[3], at[6], at[7])};
        const __m256i bottoms[2] = {loadPairs(bottom_, at[0], at[1], at[4], at[5]),
                                    loadPairs(bottom_, at[2], at[3], at[6], at[7])};

        const __m256i one = _mm256_set1_epi32(kWeightOne);
        // Per pixel: the byte pair (64 - wx, wx) and the 16-bit pair (64 - wy, wy).
        const __m256i across = _mm256_or_si256(_mm256_slli_epi32(wx, 8), _mm256_sub_epi32(one, wx));
        __m256i down = _mm256_or_si256(_mm256_slli_epi32(wy, 16), _mm256_sub_epi32(one, wy));
        if constexpr (Folding == Fold::UNIFORM) down = _mm256_mullo_epi16(down, colorScale_);
        // The left and right texel of each channel side by side, for both pixels of a lane.
        const __m256i interleave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0,
                                                    4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        const __m256i bias = _mm256_set1_epi32(1 << (kShift - 1));
        __m256i samples[4];
        for (int g = 0; g < 2; ++g) {
            const __m256i weights = spreadPairs(across, g);
            const __m256i top = _mm256_maddubs_epi16(_mm256_shuffle_epi8(tops[g], interleave), weights);
            const __m256i bottom = _mm256_maddubs_epi16(_mm256_shuffle_epi8(bottoms[g], interleave), weights);
            for (int h = 0; h < 2; ++h) {
                const int k = 2 * g + h;
                const __m256i rows =
                    h ? _mm256_unpackhi_epi16(top, bottom) : _mm256_unpacklo_epi16(top, bottom);
                __m256i vertical = repeatDword(down, k);
                if constexpr (Folding == Fold::PER_CHANNEL)
                    vertical = _mm256_mullo_epi16(vertical, colorScale_);
                samples[k] =
                    _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(rows, vertical), bias), kShift);
            }
        }
        // samples: pixels 0|2, 1|3, 4|6, 5|7 by lane.
        low = _mm256_packs_epi32(samples[0], samples[1]);
        high = _mm256_packs_epi32(samples[2], samples[3]);
    }

    const uint8_t* top_;
    const uint8_t* bottom_;
    __m256i strides_;
    __m256i minX_, lastLeft_, minY_, lastTop_;
    __m256i colorScale_ = _mm256_setzero_si256();
};

template <Fold Folding, bool Clamped>
void bilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count, const uint8_t* color) {
    const BilinearOver<Folding, Clamped> kernel(source, color);
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const __m256i u0 = _mm256_set1_epi32(step.u - 0x8000), v0 = _mm256_set1_epi32(step.v - 0x8000);
    const __m256i du = _mm256_set1_epi32(step.du), dv = _mm256_set1_epi32(step.dv);
    const auto at = [&](__m256i pixel, __m256i& u, __m256i& v) {
        u = _mm256_add_epi32(u0, _mm256_mullo_epi32(pixel, du));
        v = _mm256_add_epi32(v0, _mm256_mullo_epi32(pixel, dv));
    };
    __m256i u, v;
    at(order, u, v);
    // Past the span's end the coordinates may leave 32 bits; they wrap unused.
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        kernel.draw(u, v, dst + i * 4);
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    const int rest = count - i;
    if (rest == 0) return;
    // The last few pixels go through a scratch copy; the lanes beyond the span repeat its last
    // sample, which lies inside the texture.
    alignas(32) uint8_t scratch[32] = {};
    std::memcpy(scratch, dst + i * 4, static_cast<size_t>(rest) * 4);
    const __m256i last = _mm256_set1_epi32(i + rest - 1);
    at(_mm256_min_epi32(_mm256_add_epi32(order, _mm256_set1_epi32(i)), last), u, v);
    kernel.draw(u, v, scratch);
    std::memcpy(dst + i * 4, scratch, static_cast<size_t>(rest) * 4);
}

}  // namespace

void drawBilinearOver(uint8_t* dst, const TexelSource& source, Step step, int count,
                      const uint8_t* foldedColor, bool clamped) {
    drawFolded(foldedColor, clamped, [&](auto fold, auto clamp) {
        bilinearOver<decltype(fold)::value, decltype(clamp)::value>(dst, source, step, count, foldedColor);
    });
}

}  // namespace eng::span::avx2

#endif
