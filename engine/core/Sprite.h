// Sprite.h — a picture for images and sprite renderers: SVG text rasterised by the renderer at
// the window's scale, or pixels generated from parameters. Shared and immutable once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteData {
    std::string name;
    std::string svg;                 // SVG document text, or empty
    int pixelWidth = 0, pixelHeight = 0;   // native size at the 1080×1920 reference
    std::vector<uint32_t> rgba;      // generated pixels (RGBA8, row-major), when svg is empty
    float pixelsPerUnit = 100;       // world units: native pixels / pixelsPerUnit
    Vector2 pivot{0.5f, 0.5f};
    uint64_t serial = 0;             // unique per sprite, for caches
};
using Sprite = std::shared_ptr<const SpriteData>;

Sprite MakeSvgSprite(std::string name, std::string svg, int width, int height, float pixelsPerUnit = 100);
Sprite MakePixelSprite(std::string name, int width, int height, std::vector<uint32_t> rgba, float pixelsPerUnit = 100);

}  // namespace engine
