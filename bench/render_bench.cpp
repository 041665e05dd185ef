// Composites one frame's list of sprites (a full-screen background and 150 rotated, scaled,
// semi-transparent sprites of 64-256 px, bilinear) into a 640 x 960 target with our renderer and,
// for comparison, with pixman doing the equivalent composites. Prints both times and the ratio.
// pixman gets its fastest pixel format (a8r8g8b8); it only relabels the channels of the same bytes.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorLevel.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kSprites = 150;
// Each size becomes one texture, and sprites pick among them independently of the size they are
// drawn at, so the frame contains both enlarged and reduced pictures.
constexpr int kTextureSizes[] = {64, 96, 128, 160, 192, 224, 256};

// A round sprite with a soft rim and a colour gradient: transparent corners, like most sprites.
eng::Texture* makeSpriteTexture(int size, uint32_t seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    // The radius stops one pixel short of the edge, so the rim fades out inside the picture. For
    // size 64 the centre is 32 and the radius 31.
    const float centre = size / 2.0f, radius = size / 2.0f - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // A linear ramp one pixel wide: with radius 31, a distance of 30 or less gives 1,
            // 30.25 gives 0.75, and 31 or more gives 0. The half added to x and y above measures
            // from pixel centres.
            const float coverage = std::clamp(radius - d, 0.0f, 1.0f);
            // The seed shifts the gradient so that the textures differ, and the mask wraps sums
            // above 255: x 32 of 64 with seed 6 gives 127 + 240 = 367, stored as 111.
            p[0] = static_cast<uint8_t>((x * 255 / size + seed * 40) & 0xFF);
            p[1] = static_cast<uint8_t>((y * 255 / size + seed * 90) & 0xFF);
            p[2] = static_cast<uint8_t>(((x + y) * 127 / size + seed * 20) & 0xFF);
            // Opaque up to half the radius and 200 beyond it, so a sprite has solid, translucent
            // and empty areas. A rim pixel with coverage 0.75 gets 150.
            p[3] = static_cast<uint8_t>(coverage * (d < radius * 0.5f ? 255 : 200));
        }
    }
    auto* image = new eng::Image();
    image->initWithRawData(rgba.data(), rgba.size(), size, size);
    auto* texture = new eng::Texture();
    texture->initWithImage(image);
    // Drops this function's own reference to the image; the one to the texture passes to the
    // caller, which must release it.
    image->release();
    return texture;
}

// An opaque picture the size of the target: red and green gradients, with blue alternating in
// squares of 32 pixels. At (40, 10) the cell indices 1 + 0 are odd, so blue is 200.
eng::Texture* makeBackground() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>(((x / 32 + y / 32) & 1) ? 200 : 90);
            p[3] = 255;
        }
    }
    auto* image = new eng::Image();
    image->initWithRawData(rgba.data(), rgba.size(), kWidth, kHeight);
    auto* texture = new eng::Texture();
    texture->initWithImage(image);
    image->release();
    return texture;
}

// The scene both renderers draw. It owns one reference to each texture, and the quads point at
// those textures, so the quads must not be used after it is gone.
struct Frame {
    eng::Texture* background = nullptr;
    std::vector<eng::Texture*> textures;
    std::vector<eng::QuadCommand> quads;  // background first
    // Flips the vertical axis, as world y points up and pixel rows run down: y 0 maps to 960 and y
    // 960 to 0.
    eng::AffineTransform worldToPixel{1, 0, 0, -1, 0, static_cast<float>(kHeight)};

    Frame() {
        background = makeBackground();
        uint32_t seed = 0;
        for (int size : kTextureSizes) textures.push_back(makeSpriteTexture(size, seed++));
        eng::QuadCommand bg;
        bg.texture = background;
        bg.textureRect = {0, 0, kWidth, kHeight};
        bg.size = {kWidth, kHeight};
        quads.push_back(bg);

        // A fixed seed gives the same list on each run. Every sprite takes its numbers in a set
        // order, so an extra draw inside the loop changes all sprites after it.
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < kSprites; ++i) {
            const float drawn = 64 + unit(random) * 192;
            // Scales the random number to an index, for example 0.5 * 7 = 3.5 to index 3, the
            // 160-pixel texture. The minimum catches a float that rounds up to 1, which would
            // index past the end.
            eng::Texture* texture = textures[std::min<size_t>(
                textures.size() - 1, static_cast<size_t>(unit(random) * textures.size()))];
            const float size = texture->getContentSize().width;
            // Brings the texture to the chosen size on screen: 128 units drawn from a 256-pixel
            // texture gives 0.5, from a 64-pixel one 2.
            const float scale = drawn / size;
            eng::QuadCommand q;
            q.texture = texture;
            q.textureRect = {0, 0, size, size};
            q.size = {size, size};
            const float x = unit(random) * kWidth, y = unit(random) * kHeight;
            // Applied from right to left: the middle moves to the origin, then scaling and
            // rotation act around it, then it goes to (x, y). That point is therefore the sprite's
            // centre, and sprites near an edge hang partly outside the frame.
            q.transform = eng::AffineTransform::translation(x, y) *
                          eng::AffineTransform::rotationDegrees(unit(random) * 360) *
                          eng::AffineTransform::scaling(scale, scale) *
                          eng::AffineTransform::translation(-size / 2, -size / 2);
            // Opacity runs from 110 to 230 and never reaches 255, so each of these sprites takes
            // the masked path in renderPixman().
            q.color = {255, 255, 255, static_cast<uint8_t>(110 + unit(random) * 120)};
            quads.push_back(q);
        }
    }
    ~Frame() {
        background->release();
        for (auto* t : textures) t->release();
    }
};

// Built on first use and shared from then on, so both renderers and the final comparison work from
// identical quads and pixels.
Frame& frame() {
    static Frame f;
    return f;
}

// render() comes after popTarget(), so the target has to stay alive until this function returns.
// The quads go in list order, background first.
void renderOurs(eng::Renderer& renderer, eng::Surface& target) {
    Frame& f = frame();
    renderer.pushTarget(&target, f.worldToPixel);
    for (const auto& q : f.quads) renderer.addQuad(q);
    renderer.popTarget();
    renderer.render();
}

struct PixmanFrame {
    std::vector<pixman_image_t*> sources;
    std::map<const eng::Texture*, pixman_image_t*> byTexture;

    PixmanFrame() {
        Frame& f = frame();
        auto wrap = [&](const eng::Texture* t) {
            const eng::Surface& s = t->getSurface();
            // pixman works on the caller's memory without copying it, so the texture surfaces must
            // outlive these images. The const_cast only satisfies the signature: the images serve
            // as sources and are not written. On a little-endian machine the fourth byte, alpha,
            // lands in the top bits, where this format expects it.
            pixman_image_t* image =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width, s.height,
                                         reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(s.pixels.data())),
                                         static_cast<int>(s.stride()));
            pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            byTexture[t] = image;
        };
        wrap(f.background);
        for (auto* t : f.textures) wrap(t);
    }
    ~PixmanFrame() {
        for (auto& [t, image] : byTexture) pixman_image_unref(image);
    }
};

// Converts to pixman's 16.16 fixed point, rounding to the nearest step: 0.5 becomes 32768.
pixman_fixed_t fixed(double v) {
    return static_cast<pixman_fixed_t>(std::llround(v * 65536.0));
}

void renderPixman(PixmanFrame& pf, pixman_image_t* target) {
    Frame& f = frame();
    for (const auto& q : f.quads) {
        pixman_image_t* source = pf.byTexture[q.texture];
        // Destination pixel -> texel, as our renderer maps them (node y up, texture rows down).
        const eng::AffineTransform nodeToPixel = f.worldToPixel * q.transform;
        // Texture rows run down from the top of the node, so for a height of 64 node y 64 is texel
        // row 0 and node y 0 is row 64.
        const eng::AffineTransform nodeToTexel{1, 0, 0, -1, 0, q.textureRect.size.height};
        // pixman asks for each target pixel where to sample, hence the inverse. It exists because
        // the sprites' scale is at least 64 / 256 = 0.25.
        const eng::AffineTransform m = nodeToTexel * nodeToPixel.inverse();
        pixman_transform_t transform = {{{fixed(m.a), fixed(m.c), fixed(m.tx)},
                                         {fixed(m.b), fixed(m.d), fixed(m.ty)},
                                         {0, 0, pixman_fixed_1}}};
        // Several quads share one source image, so the transform has to be set anew before each
        // composite.
        pixman_image_set_transform(source, &transform);
        const eng::Rect box = nodeToPixel.apply(eng::Rect{0, 0, q.size.width, q.size.height});
        // Rounds the bounding box outwards and clips it to the target: a box from x 600.3 to 700.8
        // becomes 600 to 640. Pixels in the box but outside the rotated sprite sample beyond the
        // source, which is transparent there.
        const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
        const int x1 = std::min(kWidth, static_cast<int>(std::ceil(box.getMaxX())));
        const int y1 = std::min(kHeight, static_cast<int>(std::ceil(box.getMaxY())));
        if (x1 <= x0 || y1 <= y0) continue;
        pixman_image_t* mask = nullptr;
        if (q.color.a != 255) {
            // Widens 8 bits to 16 so that 255 would map to 65535 exactly; 110 becomes 28270. Only
            // the mask's alpha counts, so its colour can stay zero.
            const pixman_color_t opacity{0, 0, 0, static_cast<uint16_t>(q.color.a * 257)};
            mask = pixman_image_create_solid_fill(&opacity);
        }
        // The source origin equals the target origin because the matrix expects target
        // coordinates; passing 0, 0 would shift the picture by (x0, y0).
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, x0, y0, 0, 0, x0, y0, x1 - x0,
                                 y1 - y0);
        if (mask) pixman_image_unref(mask);
    }
}

// The renderer with its kernels capped at a vector level (none: the widest this processor has,
// the figure compared with pixman).
void BM_OurRenderer(benchmark::State& state, std::optional<eng::span::VectorLevel> cap) {
    const eng::span::VectorLevel level = cap.value_or(eng::span::supportedVectorLevel());
    // The call returns the level actually in force, so a different result means that the requested
    // one is not available and the case is reported as skipped.
    if (eng::span::limitVectorLevel(level) != level) {
        state.SkipWithError("this processor lacks that vector level");
        return;
    }
    eng::Renderer renderer;
    eng::Surface target(kWidth, kHeight);
    // Renderer and target are set up outside the timed loop and reused. The two calls after the
    // drawing keep the compiler from dropping writes whose result is never read.
    for (auto _ : state) {
        renderOurs(renderer, target);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    // The cap outlives this function, so it is lifted again for the benchmarks that follow and for
    // meanDifference().
    eng::span::limitVectorLevel(eng::span::supportedVectorLevel());
}
// The case name and the minimum time become part of the name that main() looks up; change either
// and the lookup string must follow.
BENCHMARK_CAPTURE(BM_OurRenderer, widest, std::nullopt)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_OurRenderer, avx2, eng::span::VectorLevel::AVX2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK_CAPTURE(BM_OurRenderer, baseline, eng::span::VectorLevel::BASELINE)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void BM_Pixman(benchmark::State& state) {
    PixmanFrame pf;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    // The vector owns the pixels and pixman only refers to them, so the image is released before
    // the vector goes away. The last argument is the row length in bytes.
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4);
    for (auto _ : state) {
        renderPixman(pf, target);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(target);
}
BENCHMARK(BM_Pixman)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Keeps each benchmark's time per frame so that main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Leaves out aggregates such as mean and median. With repetitions the last run
            // replaces earlier ones, and the value is in milliseconds because that unit is set at
            // registration.
            if (run.run_type == Run::RT_Iteration)
                msPerFrame[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> msPerFrame;
};

// How far apart the two pictures are, so that the comparison is known to be like for like.
double meanDifference() {
    eng::Renderer renderer;
    eng::Surface ours(kWidth, kHeight);
    renderOurs(renderer, ours);
    PixmanFrame pf;
    // Holds the same byte order as our surface, since pixman's channel names differ equally for
    // source and target; the two buffers can be compared index by index.
    std::vector<uint8_t> theirs(static_cast<size_t>(kWidth) * kHeight * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                                      reinterpret_cast<uint32_t*>(theirs.data()), kWidth * 4);
    renderPixman(pf, target);
    pixman_image_unref(target);
    double sum = 0;
    // Widening to int keeps the sign until abs: 10 - 250 gives -240 and counts as 240. Alpha bytes
    // are part of the mean too.
    for (size_t i = 0; i < theirs.size(); ++i) sum += std::abs(int{ours.pixels[i]} - int{theirs[i]});
    return sum / static_cast<double>(theirs.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.msPerFrame.find("BM_OurRenderer/widest/min_time:0.500");
    const auto pixman = reporter.msPerFrame.find("BM_Pixman/min_time:0.500");
    // A command-line filter can leave out either benchmark; then no ratio is printed, but the
    // difference below still is. A ratio under 1 means our renderer took less time.
    if (ours != reporter.msPerFrame.end() && pixman != reporter.msPerFrame.end()) {
        std::printf("renderer: %.3f ms per frame, pixman: %.3f ms per frame, ratio renderer/pixman: %.3f\n",
                    ours->second, pixman->second, ours->second / pixman->second);
    }
    std::printf("mean channel difference to pixman: %.3f (0..255)\n", meanDifference());
    benchmark::Shutdown();
    return 0;
}
