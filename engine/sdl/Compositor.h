// Compositor.h — the software renderer's own drawing into a 32-bit ARGB frame: fills, copies
// (1:1, scaled, flipped, tinted) and convex textured polygons, each clipped to the target first,
// blended over premultiplied pictures with SIMD spans, and opaque pictures copied without blending.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Premultiplied ARGB pixels (0xAARRGGBB words) of one picture; `opaque` when every alpha is 255.
struct PixelImage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;   // pixels from one row to the next
    bool opaque = false;
};

// A colour 0–255 a channel, not premultiplied (as SDL draw colours and colour mods are).
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
};

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // x1, y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// A polygon corner on the target (pixels) and its picture point (0–1 of the picture).
struct PolygonPoint {
    float x, y, u, v;
};

class Compositor {
public:
    // The frame drawn into: `pitch` in pixels. Resets the clip and the origin.
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    // Where (0, 0) of later draws lands on the target, and the area they may touch (in target
    // pixels, cut to the target): the SDL viewport and clip rectangle of the software path.
    void SetOrigin(int x, int y) { originX_ = x; originY_ = y; }
    void SetClip(PixelRect clip);   // in target pixels
    void ClearClip();

    // Every pixel of the clip area set to `rgb` (opaque).
    void Fill(uint32_t rgb);
    // The rectangle [x0, x1) × [y0, y1) (pixel centres inside it) blended with `color`.
    void FillRect(float x0, float y0, float x1, float y1, Rgba8 color);
    // The picture's `src` rectangle (its pixels) drawn onto [x0, x1) × [y0, y1), mirrored as
    // asked, colour and alpha multiplied by `mod`. Nearest picture pixel when scaled.
    void Copy(const PixelImage& image, PixelRect src, float x0, float y0, float x1, float y1, Rgba8 mod,
              bool flipX = false, bool flipY = false);
    // A convex polygon (up to 8 corners, either winding): the picture mapped affinely from the
    // first three corners (nearest pixel), times `mod`; a plain colour without a picture.
    // Polygons that share an edge cover each pixel along it once.
    void FillPolygon(const PolygonPoint* points, int count, const PixelImage* image, Rgba8 mod);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    uint32_t* Row(int y) const { return pixels_ + static_cast<long>(y) * pitch_; }
    void Span(uint32_t* dst, const uint32_t* src, int n, bool opaque, const uint16_t mod[4]);

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int originX_ = 0, originY_ = 0;
    PixelRect clip_;
    std::vector<uint32_t> row_;   // gathered picture pixels of one span, reused
    std::vector<int> columns_;    // picture column of each target column of a scaled copy
};

// Premultiplies straight ARGB pixels in place; true when every pixel is opaque.
bool Premultiply(uint32_t* pixels, int width, int height, int pitch);

}  // namespace engine
