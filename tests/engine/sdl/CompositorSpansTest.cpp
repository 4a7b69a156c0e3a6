// Built twice: with the compositor as the app has it (SIMD spans on x86) and with the portable
// loops a phone's ARM build uses. Both must draw the very same pixels.
#include "engine/sdl/Compositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {
uint64_t Checksum(const std::vector<uint32_t>& px) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : px) h = (h ^ p) * 1099511628211ull;
    return h;
}
}  // namespace

TEST(CompositorSpans, FillsBlendsCopiesAndPolygonsDrawTheSamePixelsOnEveryBuild) {
    const int w = 97, h = 61;   // odd sizes: every span ends in a remainder the wide loops leave
    std::vector<uint32_t> target(size_t(w * h));
    // A picture with clear, half-clear and solid premultiplied pixels.
    std::vector<uint32_t> picture(size_t(13 * 11));
    for (size_t i = 0; i < picture.size(); ++i) {
        uint32_t a = uint32_t(i * 37 % 256), c = uint32_t(i * 91 % (a + 1));
        picture[i] = (a << 24) | (c << 16) | ((c / 2) << 8) | (c / 3);
    }
    std::vector<uint32_t> solid(size_t(9 * 9), 0xFF3366CCu);
    PixelImage image{picture.data(), 13, 11, 13, false};
    PixelImage opaque{solid.data(), 9, 9, 9, true};

    Compositor c(1);
    c.SetTarget(target.data(), w, h, w);
    c.Fill(0x101218);
    c.FillRect(3.2f, 4.7f, 80.5f, 30.1f, {53, 224, 255, 180});
    c.Copy(image, {0, 0, 13, 11}, 10, 10, 70, 50, {255, 255, 255, 255});
    c.Copy(image, {2, 1, 12, 10}, 40, 5, 95, 58, {255, 176, 32, 128}, true, false);
    c.Copy(opaque, {0, 0, 9, 9}, 0, 40, 33, 61, {255, 255, 255, 255});
    const PolygonPoint turned[4] = {{50, 2, 0, 0}, {94, 20, 1, 0}, {70, 58, 1, 1}, {30, 40, 0, 1}};
    c.FillPolygon(turned, 4, &image, {255, 255, 255, 230});
    const PolygonPoint plain[3] = {{5, 55, 0, 0}, {45, 35, 0, 0}, {60, 60, 0, 0}};
    c.FillPolygon(plain, 3, nullptr, {255, 74, 74, 160});
    c.Flush();

    // Taken from the x86 build; the portable loops must match it to the bit.
    EXPECT_EQ(Checksum(target), 4954330643259596945ull) << "checksum " << Checksum(target);
}
