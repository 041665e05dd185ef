/*
 * Produces horizontal runs of destination pixels by sampling a texture, applying a colour and
 * blending, four bytes a pixel. In the general path a sampler fills a small buffer and blendSpan
 * tints it and picks a loop for the blend function; bilinear spans under premultiplied over can
 * skip the buffer and blend as they sample. Solid spans go straight to blendSolidSpan. Bilinear
 * drawing tries the wide kernels first, then SSE2, then scalar code, which also finishes many of
 * the SSE2 loops. Only the functions with Clamped in their name limit coordinates to the source
 * rectangle; the others need samples whose texels can all be read.
 */
#include "engine/render/SpanKernels.h"

#include <algorithm>
#include <cstring>

#include "engine/image/PixelMath.h"
#include "engine/render/SpanKernelsWide.h"
#include "engine/render/VectorLevel.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng::span {
namespace {

// Bilinear weights keep 6 bits: the AVX2 kernel multiplies them as signed bytes.
constexpr int kWeightBits = 6;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kChunkPixels = 256;

// Copies through memcpy because a byte pointer promises no 4-byte alignment. The callers only move
// whole pixels or compare them with zero, so byte order does not matter.
uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Takes the top 6 of the 16 fraction bits: 0x18000 (1.5) shifts to 96 and masks to 32, half of
// kWeightOne. Negative coordinates work too, since the shift rounds down: -0x8000 lies in texel -1
// and also gives 32.
int weightOf(int32_t fixed) {
    return (fixed >> (16 - kWeightBits)) & (kWeightOne - 1);
}

void bilinearScalar(const uint8_t* tl, const uint8_t* tr, const uint8_t* bl, const uint8_t* br, int wx,
                    int wy, uint8_t* out) {
    for (int c = 0; c < 4; ++c) {
        const int top = tl[c] * (kWeightOne - wx) + tr[c] * wx;
        const int bottom = bl[c] * (kWeightOne - wx) + br[c] * wx;
        // The four weights add up to 64 * 64, so a shift by 12 brings the sum back to a byte. Four
        // texels of 255 give 1044480, plus 2048 for rounding, which shifts to 255, so flat areas
        // keep their colour.
        const int value = top * (kWeightOne - wy) + bottom * wy;
        out[c] = static_cast<uint8_t>((value + (1 << (2 * kWeightBits - 1))) >> (2 * kWeightBits));
    }
}

// Factors use a scale on which 255 means 1.0; blendPixelGeneric divides that scale out again.
uint32_t factorValue(BlendFactor factor, const uint8_t* s, const uint8_t* d, int channel) {
    switch (factor) {
        case BlendFactor::ZERO:
            return 0;
        case BlendFactor::ONE:
            return 255;
        case BlendFactor::SRC_COLOR:
            return s[channel];
        case BlendFactor::ONE_MINUS_SRC_COLOR:
            return 255u - s[channel];
        case BlendFactor::SRC_ALPHA:
            return s[3];
        case BlendFactor::ONE_MINUS_SRC_ALPHA:
            return 255u - s[3];
        case BlendFactor::DST_ALPHA:
            return d[3];
        case BlendFactor::ONE_MINUS_DST_ALPHA:
            return 255u - d[3];
        case BlendFactor::DST_COLOR:
            return d[channel];
        case BlendFactor::ONE_MINUS_DST_COLOR:
            return 255u - d[channel];
    }
    return 0;
}

// The GL blend equation (add) on 8-bit channels: result = src * srcFactor + dst * dstFactor.
void blendPixelGeneric(uint8_t* d, const uint8_t* s, const BlendFunc& func) {
    uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
        // Both products are added before the single division, so the result is rounded once. With
        // both factors at 255, s = 200 and d = 100 give 300, which is cut to 255.
        const uint32_t sum = s[c] * factorValue(func.src, s, d, c) + d[c] * factorValue(func.dst, s, d, c);
        out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (sum + 127) / 255));
    }
    std::memcpy(d, out, 4);
}

void modulatePixel(uint8_t* out, const uint8_t* s, const uint8_t* color) {
    for (int c = 0; c < 4; ++c) out[c] = mulDiv255(s[c], color[c]);
}

// The source must already be premultiplied, as it is added unscaled and only d is weighted. With s
// = 100, alpha = 128 and d = 200, d keeps 200 * 127 / 255, about 100, for a result of about 200.
// The limit matters when a channel of s exceeds its alpha.
void overPixel(uint8_t* d, const uint8_t* s) {
    const uint32_t inverse = 255u - s[3];
    for (int c = 0; c < 4; ++c)
        d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + div255(d[c] * inverse)));
}

#ifdef __SSE2__

// Lane-wise a * b / 255, rounded; a and b hold 8-bit values in 16-bit lanes. (t * 257) >> 16 with
// t = a * b + 128 is exact for every product of two bytes.
[[gnu::always_inline]] inline __m128i mulDiv255x8(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Each half of the register is one pixel with its alpha in lane 3, so each half spreads its own
// lane 3.
[[gnu::always_inline]] inline __m128i broadcastAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// Premultiplied over for two pixels in 16-bit lanes.
[[gnu::always_inline]] inline __m128i over16(__m128i s16, __m128i d16) {
    // For values in 0 .. 255, xor with 0xFF is the same as 255 - alpha.
    const __m128i inverse = _mm_xor_si128(broadcastAlpha(s16), _mm_set1_epi16(0xFF));
    // The sum can pass 255 but fits its 16-bit lane; the saturating pack in the callers then cuts
    // it, as std::min does in overPixel.
    return _mm_add_epi16(s16, mulDiv255x8(d16, inverse));
}

// True only when all four pixels are zero in every channel, not merely in alpha.
[[gnu::always_inline]] inline bool allZero(__m128i v) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
}

[[gnu::always_inline]] inline bool allOpaque(__m128i v) {
    // Alpha is the fourth byte in memory and so the top byte of each little-endian 32-bit lane.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), alpha)) == 0xFFFF;
}

[[gnu::always_inline]] inline __m128i colorLanes(const uint8_t* color) {
    return _mm_setr_epi16(color[0], color[1], color[2], color[3], color[0], color[1], color[2], color[3]);
}

// Walks the bilinear samples of a span. The fractions of u and v also step in 16-bit vector lanes
// (wrapping at 1.0 exactly as the low bits of the scalar coordinates do), so the weights come out
// of one shift instead of a broadcast per pixel.
//
// A modulating colour below full opacity is folded into the horizontal weights, scaled to 0 .. 255
// per channel, which saves a multiply per channel later.
template <bool Folded>
class BilinearWalker {
public:
    // Texel centres lie at .5, so half a texel is taken off: a sample at 1.5 becomes 1.0 and reads
    // texel 1 with no share of its neighbour. foldedColor may be null only when Folded is false,
    // as it is not read then.
    BilinearWalker(const TexelSource& source, Step step, const uint8_t* foldedColor = nullptr)
        : pixels_(source.pixels),
          stride_(static_cast<ptrdiff_t>(source.stride)),
          u_(step.u - 0x8000),
          v_(step.v - 0x8000),
          du_(step.du),
          dv_(step.dv),
          uFraction_(_mm_set1_epi16(static_cast<short>(u_ & 0xFFFF))),
          vFraction_(_mm_set1_epi16(static_cast<short>(v_ & 0xFFFF))),
          uStep_(_mm_set1_epi16(static_cast<short>(du_ & 0xFFFF))),
          vStep_(_mm_set1_epi16(static_cast<short>(dv_ & 0xFFFF))) {
        if constexpr (!Folded) return;
        short scale[8];
        for (int c = 0; c < 4; ++c) {
            // Maps 0 .. 255 to 0 .. 256 with rounding, so that a shift by 8 can undo it: 128
            // becomes 129 and 254 becomes 255. Each value is stored twice, for the left and the
            // right weight of its channel.
            scale[2 * c] = scale[2 * c + 1] = static_cast<short>((foldedColor[c] * 256 + 127) / 255);
        }
        colorScale_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scale));
    }

    // Four samples as RGBA8.
    [[gnu::always_inline]] __m128i nextFour() {
        // Separate initialisers run from left to right. As arguments of one call, the next() calls
        // could run in another order and swap pixels.
        const __m128i a = next(), b = next(), c = next(), d = next();
        return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    }

    // Advances the same state as nextFour, so single samples can follow groups of four.
    [[gnu::always_inline]] uint32_t nextOne() {
        const __m128i a = _mm_packs_epi32(next(), _mm_setzero_si128());
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
    }

private:
    // One sample, its channels in 32-bit lanes.
    [[gnu::always_inline]] __m128i next() {
        // The two 8-byte loads below fetch texels x and x + 1 of rows y and y + 1 without
        // clamping. All four must be readable, even where a weight is zero.
        const uint8_t* top =
            pixels_ + static_cast<ptrdiff_t>(v_ >> 16) * stride_ + static_cast<ptrdiff_t>(u_ >> 16) * 4;
        const __m128i zero = _mm_setzero_si128();
        const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        const __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + stride_)), zero);
        const __m128i wy = _mm_srli_epi16(vFraction_, 16 - kWeightBits);
        // t * 64 + (b - t) * wy stays within 0 .. 16320.
        const __m128i vertical =
            _mm_add_epi16(_mm_slli_epi16(t, kWeightBits), _mm_mullo_epi16(_mm_sub_epi16(b, t), wy));
        // Left and right texel of each channel side by side, weighted (64 - wx, wx) in one multiply-add.
        const __m128i wx = _mm_srli_epi16(uFraction_, 16 - kWeightBits);
        // The xor turns only the low lane of each pair into -1 - wx, and adding 65 there makes it
        // 64 - wx, while the high lane keeps wx. For wx = 16 the pair is (48, 16).
        __m128i weights =
            _mm_add_epi16(_mm_xor_si128(wx, _mm_set1_epi32(0xFFFF)), _mm_set1_epi32(kWeightOne + 1));
        if constexpr (Folded) weights = _mm_mullo_epi16(weights, colorScale_);
        // vertical holds the four channels of the left texel, then those of the right;
        // interleaving its halves brings the two values of each channel together.
        const __m128i pairs = _mm_unpacklo_epi16(vertical, _mm_srli_si128(vertical, 8));
        u_ += du_;
        v_ += dv_;
        uFraction_ = _mm_add_epi16(uFraction_, uStep_);
        vFraction_ = _mm_add_epi16(vFraction_, vStep_);
        return _mm_srli_epi32(
            _mm_add_epi32(_mm_madd_epi16(pairs, weights), _mm_set1_epi32(1 << (kShift - 1))), kShift);
    }

    const uint8_t* pixels_;
    ptrdiff_t stride_;
    // These must stay declared ahead of the vector members, whose initialisers read them.
    int32_t u_, v_, du_, dv_;
    __m128i uFraction_, vFraction_, uStep_, vStep_;
    __m128i colorScale_ = _mm_setzero_si128();
    // Each direction adds 6 weight bits and the folded scale adds 8. A flat texel of 255 under
    // colour 128 sums to 255 * 4096 * 129, which rounds to 128 after the shift by 20.
    static constexpr int kShift = 2 * kWeightBits + (Folded ? 8 : 0);
};

// Premultiplied over of four source pixels, optionally modulated by a colour, into dst.
template <bool Modulate>
[[gnu::always_inline]] inline void over4(uint8_t* dst, __m128i s, __m128i color16) {
    // Zero pixels leave dst as it is and stay zero under any tint, so dst need not be loaded.
    if (allZero(s)) return;
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    // Opaque pixels simply replace dst, but not under a modulating colour, which could lower their
    // alpha.
    if (!Modulate && allOpaque(s)) {
        _mm_storeu_si128(out, s);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    __m128i sLow = _mm_unpacklo_epi8(s, zero);
    __m128i sHigh = _mm_unpackhi_epi8(s, zero);
    if (Modulate) {
        sLow = mulDiv255x8(sLow, color16);
        sHigh = mulDiv255x8(sHigh, color16);
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i low = over16(sLow, _mm_unpacklo_epi8(d, zero));
    const __m128i high = over16(sHigh, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(out, _mm_packus_epi16(low, high));
}

// Folding needs every scaled channel below 256, so that the weights fit 16 bits: a colour below
// full opacity (premultiplied channels never exceed alpha).
bool canFoldIntoWeights(const uint8_t* color) {
    return color[3] < 255;
}

// Folded and Modulate must not both be set, or the colour would be applied twice.
template <bool Folded, bool Modulate>
void bilinearOverSpan(uint8_t* dst, const TexelSource& source, Step step, int count, const uint8_t* color) {
    BilinearWalker<Folded> walker(source, step, color);
    const __m128i color16 = colorLanes(color);
    int i = 0;
    for (; i + 4 <= count; i += 4) over4<Modulate>(dst + i * 4, walker.nextFour(), color16);
    // The same walker carries on here: a count of 10 takes two groups of four and then two single
    // samples.
    for (; i < count; ++i) {
        uint8_t s[4];
        store32(s, walker.nextOne());
        if (Modulate) modulatePixel(s, s, color);
        overPixel(dst + i * 4, s);
    }
}

#endif

template <bool Modulate>
void overSpan(uint8_t* dst, const uint8_t* src, int count, const uint8_t* color) {
    int i = 0;
#ifdef __SSE2__
    const __m128i color16 = colorLanes(color);
    for (; i + 4 <= count; i += 4) {
        over4<Modulate>(dst + i * 4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)), color16);
    }
#endif
    for (; i < count; ++i) {
        const uint8_t* s = src + i * 4;
        // The texel can be tested before modulation, because zero stays zero under any colour.
        if (load32(s) == 0) continue;
        uint8_t modulated[4];
        if (Modulate) {
            modulatePixel(modulated, s, color);
            s = modulated;
        }
        overPixel(dst + i * 4, s);
    }
}

// Replaces dst without blending, so transparent texels overwrite it as well.
void copySpan(uint8_t* dst, const uint8_t* src, int count, const uint8_t* color, bool modulate) {
    if (!modulate) {
        std::memmove(dst, src, static_cast<size_t>(count) * 4);
        return;
    }
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i color16 = colorLanes(color);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        const __m128i low = mulDiv255x8(_mm_unpacklo_epi8(s, zero), color16);
        const __m128i high = mulDiv255x8(_mm_unpackhi_epi8(s, zero), color16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) modulatePixel(dst + i * 4, src + i * 4, color);
}

void genericSpan(uint8_t* dst, const uint8_t* src, int count, const Blend& blend) {
    const bool modulate = blend.modulates();
    // A zero texel may be passed over only if the blend function then keeps dst. With a dst factor
    // of ZERO, for example, it has to clear the pixel.
    const bool skipTransparent = blend.transparentIsNoOp();
    for (int i = 0; i < count; ++i) {
        const uint8_t* s = src + i * 4;
        if (skipTransparent && load32(s) == 0) continue;
        uint8_t modulated[4];
        if (modulate) {
            modulatePixel(modulated, s, blend.color);
            s = modulated;
        }
        blendPixelGeneric(dst + i * 4, s, blend.func);
    }
}

void fillSpan(uint8_t* dst, int count, const uint8_t* color) {
    const uint32_t value = load32(color);
    for (int i = 0; i < count; ++i) store32(dst + i * 4, value);
}

// The colour itself is the premultiplied source. blendSolidSpan handles opaque and all-zero
// colours beforehand, so the shortcuts of over4 would gain nothing here.
void overSolidSpan(uint8_t* dst, int count, const uint8_t* color) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = colorLanes(color);
    for (; i + 4 <= count; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + i * 4);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = over16(s16, _mm_unpacklo_epi8(d, zero));
        const __m128i high = over16(s16, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) overPixel(dst + i * 4, color);
}

}  // namespace

// Unlike the bilinear functions this takes off no half texel, since it wants the texel that
// contains the point: 0x1C000 (1.75) reads texel 1. The loop does not clamp, so the whole span
// must stay inside the source.
void sampleNearest(const TexelSource& source, Step step, int count, uint8_t* out) {
    int32_t u = step.u, v = step.v;
    for (int i = 0; i < count; ++i, u += step.du, v += step.dv) {
        std::memcpy(out + i * 4, source.texel(u >> 16, v >> 16), 4);
    }
}

void sampleBilinear(const TexelSource& source, Step step, int count, uint8_t* out) {
    int i = 0;
#ifdef __SSE2__
    BilinearWalker<false> walker(source, step);
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), walker.nextFour());
    for (; i < count; ++i) store32(out + i * 4, walker.nextOne());
#endif
    // With SSE2 the loops above have already brought i to count, so the loop below has work only
    // in builds without it.
    int32_t u = step.u - 0x8000 + step.du * i, v = step.v - 0x8000 + step.dv * i;
    for (; i < count; ++i, u += step.du, v += step.dv) {
        const uint8_t* tl = source.texel(u >> 16, v >> 16);
        bilinearScalar(tl, tl + 4, tl + source.stride, tl + source.stride + 4, weightOf(u), weightOf(v),
                       out + i * 4);
    }
}

namespace {

// The wide kernels take over-blended spans that are untinted or faded (a tint at full opacity
// needs a separate multiply); clamped, rectangles two texels or more each way.
bool wideKernelDraws(const TexelSource& source, const Blend& blend, bool clamped) {
    // The maxima are inclusive: 3 to 3 is a single texel and is refused for clamped drawing, while
    // 3 to 4 passes.
    const bool wideEnough = source.maxX > source.minX && source.maxY > source.minY;
    return blend.func == BlendFunc::ALPHA_PREMULTIPLIED &&
           (canFoldIntoWeights(blend.color) || !blend.modulates()) && (!clamped || wideEnough) &&
           vectorLevel() >= VectorLevel::AVX2;
}

// The clamped samples of a faded span, the colour folded in as the wide kernels fold it, so that
// the edges come out the same on every processor.
void foldedClampedOverSpan(uint8_t* dst, const TexelSource& source, Step step, int count,
                           const uint8_t* color) {
    constexpr int kShift = 2 * kWeightBits + 8;
    int scale[4];
    // This rounding matches the scale in BilinearWalker; the two must change together, or the
    // edges of a faded span would differ from its interior.
    for (int c = 0; c < 4; ++c) scale[c] = (color[c] * 256 + 127) / 255;
    int32_t u = step.u - 0x8000, v = step.v - 0x8000;
    for (int i = 0; i < count; ++i, u += step.du, v += step.dv) {
        const int x = u >> 16, y = v >> 16, wx = weightOf(u), wy = weightOf(v);
        // Each neighbour is clamped on its own. With minX = 0, u = -0x4000 gives x = -1, so x0 and
        // x1 both become 0 and the edge texel results whatever wx is.
        const int x0 = std::clamp(x, source.minX, source.maxX),
                  x1 = std::clamp(x + 1, source.minX, source.maxX);
        const int y0 = std::clamp(y, source.minY, source.maxY),
                  y1 = std::clamp(y + 1, source.minY, source.maxY);
        const uint8_t *tl = source.texel(x0, y0), *tr = source.texel(x1, y0);
        const uint8_t *bl = source.texel(x0, y1), *br = source.texel(x1, y1);
        uint8_t s[4];
        for (int c = 0; c < 4; ++c) {
            const int top = tl[c] * (kWeightOne - wx) + tr[c] * wx;
            const int bottom = bl[c] * (kWeightOne - wx) + br[c] * wx;
            // The colour multiplies the unrounded sum, so only the final shift rounds. Even 255 *
            // 4096 * 255, about 266 million, fits an int.
            const int value = (top * (kWeightOne - wy) + bottom * wy) * scale[c];
            s[c] = static_cast<uint8_t>(std::min(255, (value + (1 << (kShift - 1))) >> kShift));
        }
        if (load32(s) != 0) overPixel(dst + i * 4, s);
    }
}

// Works in chunks so that the buffer keeps a fixed size on the stack: a count of 600 runs as 256,
// 256 and 88. The sampler must deliver untinted texels, because blendSpan applies the colour.
template <typename Sampler>
void sampleAndBlend(uint8_t* dst, Step step, int count, const Blend& blend, Sampler sample) {
    alignas(16) uint8_t buffer[kChunkPixels * 4];
    for (int done = 0; done < count; done += kChunkPixels) {
        const int n = std::min(kChunkPixels, count - done);
        // A sampler starts at the step it is given, so each chunk needs the step moved on by the
        // pixels already done.
        sample(step.advanced(done), n, buffer);
        blendSpan(dst + done * 4, buffer, n, blend);
    }
}

}  // namespace

void drawNearestSpan(uint8_t* dst, const TexelSource& source, Step step, int count, const Blend& blend) {
    sampleAndBlend(dst, step, count, blend,
                   [&](Step s, int n, uint8_t* out) { sampleNearest(source, s, n, out); });
}

void drawBilinearSpan(uint8_t* dst, const TexelSource& source, Step step, int count, const Blend& blend) {
    if (const WideBilinear wide = chooseWideBilinear(source, blend); wide.kernel) {
        return wide.draw(dst, source, step, count, blend, false);
    }
#ifdef __SSE2__
    if (blend.func == BlendFunc::ALPHA_PREMULTIPLIED) {
        // Folding is tested first because it handles a faded colour whether or not it is also
        // tinted. That leaves the separate multiply to tints at full opacity.
        if (canFoldIntoWeights(blend.color)) {
            bilinearOverSpan<true, false>(dst, source, step, count, blend.color);
        } else if (blend.modulates()) {
            bilinearOverSpan<false, true>(dst, source, step, count, blend.color);
        } else {
            bilinearOverSpan<false, false>(dst, source, step, count, blend.color);
        }
        return;
    }
#endif
    sampleAndBlend(dst, step, count, blend,
                   [&](Step s, int n, uint8_t* out) { sampleBilinear(source, s, n, out); });
}

WideBilinear chooseWideBilinear(const TexelSource& source, const Blend& blend) {
    WideBilinear wide;
#ifdef ENG_SPAN_WIDE
    if (!wideKernelDraws(source, blend, false)) return wide;
    // The AVX-512 kernel also needs the interleaved rows; a source without them uses the AVX2
    // kernel even on such a processor.
    const bool rowPairs = vectorLevel() >= VectorLevel::AVX512 && source.rowPairs;
    wide.kernel = rowPairs ? avx512::drawRowPairBilinearOver : avx2::drawBilinearOver;
    wide.foldsColor = canFoldIntoWeights(blend.color);
    // This can be false while kernel is set, as for a rectangle one texel wide, so clamped drawing
    // must test clamps and not kernel.
    wide.clamps = wideKernelDraws(source, blend, true);
#else
    (void)source, (void)blend;
#endif
    return wide;
}

void drawBilinearClampedSpan(uint8_t* dst, const TexelSource& source, Step step, int count,
                             const Blend& blend) {
    if (const WideBilinear wide = chooseWideBilinear(source, blend); wide.clamps) {
        return wide.draw(dst, source, step, count, blend, true);
    }
    // The buffered path below would round after filtering and again after applying the colour.
    // Faded spans take the folded loop instead, which rounds the two together.
    if (blend.func == BlendFunc::ALPHA_PREMULTIPLIED && canFoldIntoWeights(blend.color)) {
        return foldedClampedOverSpan(dst, source, step, count, blend.color);
    }
    sampleAndBlend(dst, step, count, blend,
                   [&](Step s, int n, uint8_t* out) { sampleBilinearClamped(source, s, n, out); });
}

void sampleBilinearClamped(const TexelSource& source, Step step, int count, uint8_t* out) {
    int32_t u = step.u - 0x8000, v = step.v - 0x8000;
    for (int i = 0; i < count; ++i, u += step.du, v += step.dv) {
        const int x = u >> 16, y = v >> 16;
        const int x0 = std::clamp(x, source.minX, source.maxX),
                  x1 = std::clamp(x + 1, source.minX, source.maxX);
        const int y0 = std::clamp(y, source.minY, source.maxY),
                  y1 = std::clamp(y + 1, source.minY, source.maxY);
        bilinearScalar(source.texel(x0, y0), source.texel(x1, y0), source.texel(x0, y1), source.texel(x1, y1),
                       weightOf(u), weightOf(v), out + i * 4);
    }
}

// Expects src before the colour is applied. Premultiplied over and plain replacement have loops of
// their own; other blend functions go pixel by pixel through genericSpan.
void blendSpan(uint8_t* dst, const uint8_t* src, int count, const Blend& blend) {
    const bool modulate = blend.modulates();
    if (blend.func == BlendFunc::ALPHA_PREMULTIPLIED) {
        if (modulate) {
            overSpan<true>(dst, src, count, blend.color);
        } else {
            overSpan<false>(dst, src, count, blend.color);
        }
    } else if (blend.func == BlendFunc::DISABLE) {
        copySpan(dst, src, count, blend.color, modulate);
    } else {
        genericSpan(dst, src, count, blend);
    }
}

void blendSolidSpan(uint8_t* dst, int count, const Blend& blend) {
    const bool opaque = blend.color[3] == 255;
    // At alpha 255 nothing of dst survives premultiplied over, so a fill gives the same result.
    // DISABLE fills at any alpha, as its dst factor is ZERO.
    if (blend.func == BlendFunc::DISABLE || (blend.func == BlendFunc::ALPHA_PREMULTIPLIED && opaque)) {
        fillSpan(dst, count, blend.color);
    } else if (blend.func == BlendFunc::ALPHA_PREMULTIPLIED) {
        // The whole colour is tested, not just alpha: with alpha 0 and a non-zero channel, over
        // still adds that channel to dst.
        if (load32(blend.color) != 0) overSolidSpan(dst, count, blend.color);
    } else {
        for (int i = 0; i < count; ++i) blendPixelGeneric(dst + i * 4, blend.color, blend.func);
    }
}

}  // namespace eng::span
