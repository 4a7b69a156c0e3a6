// CompositorBench.cpp — the compositor's spans against pixman (the pixel library of cairo and
// the X server) on the same work, one thread each: a blended 256 × 256 picture copied 1:1, and
// turned by 30°, over a 1080×1920 frame; a blended full-frame fill. Reported per picture pixel
// drawn; pixman composites the turned picture through its tightest box (the picture's turned
// bounds), the least it can walk. Medians of repetitions, as single runs vary by a third here.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/sdl/Compositor.h"

using namespace engine;

namespace {
// Each kind of drawing is timed twice, once through the compositor and once through pixman, over
// buffers of the same content, and Report turns both into time per pixel. The compositor is given
// its target, queued or drawn into, and flushed in every iteration, while the pixman images are
// made once and borrow the frame's memory, which must outlive them. Nothing clears the target
// between iterations, so each pass blends over the result of the last.
constexpr int kW = 1080, kH = 1920, kPic = 256;

// A disc with a soft rim, premultiplied: opaque inside, clear in the corners.
std::vector<uint32_t> Disc() {
    std::vector<uint32_t> px(kPic * kPic);
    for (int y = 0; y < kPic; ++y)
        for (int x = 0; x < kPic; ++x) {
            // The centre 127.5 lies between pixels 127 and 128, which keeps the disc symmetric; d
            // is 1 at a radius of 128.
            float d = std::hypot(float(x) - 127.5f, float(y) - 127.5f) / 128.0f;
            // The factor 8 spreads the rim over an eighth of the radius, 16 pixels: full up to d =
            // 0.875, none from d = 1. At d = 0.9375 the ramp is 0.5 and a is 127.
            uint32_t a = uint32_t(std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f) * 255.0f);
            // Each colour is scaled by a, so no channel exceeds the alpha, as premultiplied
            // blending needs. With a = 127 the red 0x35 (53) becomes 26.
            px[size_t(y * kPic + x)] = a << 24 | (a * 0x35 / 255) << 16 | (a * 0xE0 / 255) << 8 | (a * 0xFF / 255);
        }
    return px;
}

struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kW) * kH, 0xFF101218u);
    std::vector<uint32_t> disc = Disc();
};

void Report(benchmark::State& state, double pixelsPerIteration) {
    // kIsRate divides the pixel total by the measured time and kInvert turns that over, so the
    // stored value is seconds per pixel; the console shows nanoseconds with the suffix n.
    state.counters["ns_per_pixel"] = benchmark::Counter(pixelsPerIteration * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CopyBlendedOurs(benchmark::State& state) {
    Frame f;
    Compositor c(1);
    PixelImage image{f.disc.data(), kPic, kPic, kPic, false};
    for (auto _ : state) {
        c.SetTarget(f.pixels.data(), kW, kH, kW);
        for (int i = 0; i < 28; ++i)
            c.Copy(image, {0, 0, kPic, kPic}, float(i % 4 * 260), float(i / 4 * 260), float(i % 4 * 260 + kPic),
                   float(i / 4 * 260 + kPic), Rgba8{});
        c.Flush();
    }
    Report(state, 28.0 * kPic * kPic);
}
BENCHMARK(BM_CopyBlendedOurs)->Repetitions(5);

void BM_CopyBlendedPixman(benchmark::State& state) {
    Frame f;
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, f.pixels.data(), kW * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kPic, kPic, f.disc.data(), kPic * 4);
    for (auto _ : state)
        for (int i = 0; i < 28; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, i % 4 * 260, i / 4 * 260, kPic, kPic);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    Report(state, 28.0 * kPic * kPic);
}
BENCHMARK(BM_CopyBlendedPixman)->Repetitions(5);

// The picture turned by 30° about its centre, nearest picture pixel (as the compositor samples).
void BM_TurnedOurs(benchmark::State& state) {
    Frame f;
    Compositor c(1);
    PixelImage image{f.disc.data(), kPic, kPic, kPic, false};
    const float cs = std::cos(0.5236f), sn = std::sin(0.5236f), h = kPic / 2.0f;
    for (auto _ : state) {
        c.SetTarget(f.pixels.data(), kW, kH, kW);
        for (int i = 0; i < 28; ++i) {
            float cx = float(i % 4 * 260) + h, cy = float(i / 4 * 260) + h;
            auto at = [&](float x, float y, float u, float v) {
                return PolygonPoint{cx + x * cs - y * sn, cy + x * sn + y * cs, u, v};
            };
            PolygonPoint q[4] = {at(-h, h, 0, 1), at(-h, -h, 0, 0), at(h, -h, 1, 0), at(h, h, 1, 1)};
            c.FillPolygon(q, 4, &image, Rgba8{});
        }
        c.Flush();
    }
    Report(state, 28.0 * kPic * kPic);
}
BENCHMARK(BM_TurnedOurs)->Repetitions(5);

void BM_TurnedPixman(benchmark::State& state) {
    Frame f;
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, f.pixels.data(), kW * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kPic, kPic, f.disc.data(), kPic * 4);
    // Destination to source: turn back by 30° about the centre of the turned picture's bounds.
    const int box = int(std::ceil(kPic * (std::cos(0.5236) + std::sin(0.5236)))), half = box / 2;
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(-half), pixman_int_to_fixed(-half));
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(-0.5236)), pixman_double_to_fixed(std::sin(-0.5236)));
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(kPic / 2), pixman_int_to_fixed(kPic / 2));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state)
        for (int i = 0; i < 28; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, i % 4 * 260 + kPic / 2 - half,
                                     i / 4 * 260 + kPic / 2 - half, box, box);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    Report(state, 28.0 * kPic * kPic);
}
BENCHMARK(BM_TurnedPixman)->Repetitions(5);

void BM_FillBlendedOurs(benchmark::State& state) {
    Frame f;
    Compositor c(1);
    for (auto _ : state) {
        c.SetTarget(f.pixels.data(), kW, kH, kW);
        c.FillRect(0, 0, kW, kH, Rgba8{255, 255, 255, 96});
        c.Flush();
    }
    Report(state, double(kW) * kH);
}
BENCHMARK(BM_FillBlendedOurs)->Repetitions(5);

void BM_FillBlendedPixman(benchmark::State& state) {
    Frame f;
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, f.pixels.data(), kW * 4);
    pixman_color_t white{0x6060, 0x6060, 0x6060, 0x6060};   // premultiplied, alpha 96
    pixman_image_t* solid = pixman_image_create_solid_fill(&white);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_unref(solid);
    pixman_image_unref(dst);
    Report(state, double(kW) * kH);
}
BENCHMARK(BM_FillBlendedPixman)->Repetitions(5);
}  // namespace

BENCHMARK_MAIN();
