// Every picture of the gun catalogue at list size, compared with every other one: no two may
// be near-copies, so each finish of a gun differs at a glance from its base and its siblings.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modes/gun/GunArt.h"
#include "modes/gun/GunContent.h"

using namespace propbox;

namespace {

// A picture as a glance takes it in: rasterised into a list cell's box over the cell's panel,
// then averaged into blocks of 6 × 6 pixels.
constexpr int kBoxW = 384, kBoxH = 192, kBlock = 6, kCols = kBoxW / kBlock, kRows = kBoxH / kBlock;

struct Glance {
    std::string name;
    std::vector<float> rgb;      // kCols × kRows × 3, 0–1
    std::vector<float> cover;    // how much of each block the picture covers, 0–1
};

Glance Look(const std::string& name, const engine::Sprite& sprite) {
    Glance g{name, std::vector<float>(size_t(kCols) * kRows * 3), std::vector<float>(size_t(kCols) * kRows)};
    SDL_RWops* rw = SDL_RWFromConstMem(sprite->svg.data(), int(sprite->svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, kBoxW, kBoxH) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        ADD_FAILURE() << name << ": the picture could not be drawn";
        return g;
    }
    const float panel[3] = {0x1C / 255.0f, 0x20 / 255.0f, 0x29 / 255.0f};
    const int x0 = (kBoxW - s->w) / 2, y0 = (kBoxH - s->h) / 2;
    for (int y = 0; y < kBoxH; ++y)
        for (int x = 0; x < kBoxW; ++x) {
            float c[3] = {panel[0], panel[1], panel[2]}, a = 0;
            const int px = x - x0, py = y - y0;
            if (px >= 0 && py >= 0 && px < s->w && py < s->h) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
                a = p[3] / 255.0f;
                for (int k = 0; k < 3; ++k) c[k] = c[k] * (1 - a) + p[k] / 255.0f * a;
            }
            const size_t b = size_t(y / kBlock) * kCols + size_t(x / kBlock);
            for (int k = 0; k < 3; ++k) g.rgb[b * 3 + size_t(k)] += c[k] / (kBlock * kBlock);
            g.cover[b] += a / (kBlock * kBlock);
        }
    SDL_FreeSurface(s);
    return g;
}

// The share of the blocks either picture covers in which the two differ plainly: by more than
// a sixth of the full range in some colour, or in how much of the block they cover (a dark
// part on the dark panel shows by its outline).
float Differing(const Glance& a, const Glance& b) {
    int covered = 0, differ = 0;
    for (size_t i = 0; i < a.cover.size(); ++i) {
        if (std::max(a.cover[i], b.cover[i]) < 0.25f) continue;
        ++covered;
        float d = std::fabs(a.cover[i] - b.cover[i]);
        for (int k = 0; k < 3; ++k) d = std::max(d, std::fabs(a.rgb[i * 3 + size_t(k)] - b.rgb[i * 3 + size_t(k)]));
        differ += d > 1.0f / 6;
    }
    return covered ? float(differ) / float(covered) : 0;
}

}  // namespace

TEST(GunIcons, NoTwoPicturesOfTheCatalogueAreNearCopies) {
    const GunAsset& guns = propbox::GunCatalogue();
    std::vector<Glance> looks;
    for (const GunData& d : guns.dataList) {
        ASSERT_TRUE(d.sprite && !d.sprite->svg.empty()) << d.gunName;
        looks.push_back(Look(d.gunName, GunArt::FacingRight(d.sprite)));
    }
    // At a glance: at least a fifth of what either picture shows differs plainly. Before each
    // finish had colours, patterns or parts of its own, a chrome revolver against its steel
    // base came to an eighth.
    constexpr float kAtAGlance = 0.2f;
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const float share = Differing(looks[i], looks[j]);
            EXPECT_GE(share, kAtAGlance) << looks[i].name << " and " << looks[j].name << " are near-copies";
        }
}
