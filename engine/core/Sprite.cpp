/*
 * Builds shared sprites from SVG text or ready pixels, moving the passed text and buffers into
 * them and numbering each from one common counter.
 */
#include "engine/core/Sprite.h"

#include <atomic>

namespace engine {

namespace {
// Starts at 1, which leaves 0 as the default of SpriteData; atomic, so concurrent makers get
// different numbers.
std::atomic<uint64_t> g_serial{1};
}

Sprite MakeSvgSprite(std::string name, std::string svg, int width, int height, float ppu) {
    auto s = std::make_shared<SpriteData>();
    s->name = std::move(name);
    s->svg = std::move(svg);
    s->pixelWidth = width;
    s->pixelHeight = height;
    s->pixelsPerUnit = ppu;
    s->serial = g_serial++;
    return s;
}

Sprite MakePixelSprite(std::string name, int width, int height, std::vector<uint32_t> rgba, float ppu) {
    auto s = std::make_shared<SpriteData>();
    s->name = std::move(name);
    s->pixelWidth = width;
    s->pixelHeight = height;
    s->rgba = std::move(rgba);
    s->pixelsPerUnit = ppu;
    s->serial = g_serial++;
    return s;
}

}  // namespace engine
