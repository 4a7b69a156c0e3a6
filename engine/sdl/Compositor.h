// Compositor.h — the software renderer's own drawing into a 32-bit ARGB frame: fills, copies
// (1:1, scaled, flipped, tinted) and convex textured polygons, clipped to the target, blended
// with SIMD spans (opaque pictures copied), recorded, compared with the frame before so that only
// what changed is drawn again, and drawn by bands of rows on as many threads as the work needs.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Premultiplied ARGB pixels (0xAARRGGBB words) of one picture; `opaque` when every alpha is 255.
struct PixelImage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;   // pixels from one row to the next
    bool opaque = false;
    // Names what the pixels show: a picture made again, even in the same storage, takes a new
    // serial (NewPixelSerial), so a frame that draws it counts as changed. 0 is never unchanged.
    uint64_t serial = 0;
};

// A serial no picture of this process had before.
uint64_t NewPixelSerial();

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

// Usage: SetTarget, then draw calls (recorded, with the origin and clip of their moment), then
// Flush, which draws them in order: each band of rows on its own thread, so the result is the
// same whatever the number of threads. Pictures must stay alive until Flush.
//
// With damage tracking on, Flush compares the frame's calls with the frame before on the same
// target and draws only the rectangles where they differ (a call added, gone, changed in any
// value or picture serial, or moved in the order); the other pixels keep what the frame before
// drew. That equals a full redraw for frames that begin by covering their target opaquely (a
// Fill), as the renderer's frames do. Damage() tells what was drawn, for presenting only that.
class Compositor {
public:
    // Draws on up to `threads` threads (1: on the caller's only; at most 8), each frame on as
    // many as its work keeps busy.
    explicit Compositor(int threads = 1);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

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

    // Draws what was recorded since the last Flush (or SetTarget) and forgets it; with damage
    // tracking, only where it differs from the frame before.
    void Flush();

    // Off: every Flush draws all it recorded (and reports the whole target as damage).
    void SetDamageTracking(bool on);
    bool DamageTracking() const { return tracking_; }
    // The next Flush draws everything: the target's pixels were lost or drawn by someone else.
    void Invalidate() { invalid_ = true; }
    // The rectangles the last Flush drew, disjoint, in target pixels; none when nothing changed.
    const std::vector<PixelRect>& Damage() const { return damage_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Threads() const { return int(bands_.size()); }   // the most a Flush may use
    int LastThreads() const { return lastThreads_; }     // what the last Flush drew on

    // Pixels of work (each call's area within the damage, summed) worth one more thread; 1
    // draws every frame on all threads (for tests of the bands).
    void SetPixelsPerThread(long long pixels) { pixelsPerThread_ = std::max(1LL, pixels); }
    static constexpr long long kPixelsPerThread = 1 << 20;
    static constexpr size_t kMaxDamageRects = 16;
    static constexpr size_t kReservedCommands = 1024;

private:
    struct Command {
        enum class Kind : uint8_t { Fill, Rect, Copy, Polygon } kind;
        bool flipX = false, flipY = false, hasImage = false;
        int count = 0;
        PixelRect clip;
        int originX = 0, originY = 0;
        uint32_t rgb = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Rgba8 color;
        PixelImage image;
        PixelRect src;
        PolygonPoint points[8];
    };
    // Draws commands into the rows of one band, with its own scratch rows.
    struct Band {
        int y0 = 0, y1 = 0;
        std::vector<uint32_t> row;   // gathered picture pixels of one span
        std::vector<int> columns;    // picture column of each target column of a scaled copy
    };
    Command& Record(Command::Kind kind);
    static bool Same(const Command& a, const Command& b);   // draws the very same pixels
    // The hash and the bounding box (within its clip) of every recorded call.
    void Describe();
    // The damage of a frame against the one before: what either frame drew that the other does
    // not draw in the same order.
    void Diff();
    void AddDamage(PixelRect r);
    void Draw();
    void Run(Band& band);
    void Execute(const Command& c, Band& band, PixelRect clip);
    void DoFill(uint32_t rgb, PixelRect clip);
    void DoRect(const Command& c, PixelRect clip);
    void DoCopy(const Command& c, Band& band, PixelRect clip);
    void DoPolygon(const Command& c, Band& band, PixelRect clip);
    uint32_t* Row(int y) const { return pixels_ + static_cast<long>(y) * pitch_; }
    void Span(uint32_t* dst, const uint32_t* src, int n, bool opaque, const uint16_t mod[4]);
    void Worker(size_t index);

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int originX_ = 0, originY_ = 0;
    PixelRect clip_;
    // This frame's calls and the last flushed frame's, with their hashes and boxes; reused
    // frame after frame, as is every table of the comparison.
    std::vector<Command> commands_, previous_;
    std::vector<uint64_t> hashes_, previousHashes_;
    std::vector<PixelRect> boxes_, previousBoxes_;
    std::vector<uint64_t> tableHash_;
    std::vector<int> tableHead_, nextSame_, match_, tails_, parent_;
    std::vector<uint8_t> keptNow_, keptBefore_;
    std::vector<PixelRect> damage_;
    bool tracking_ = false, invalid_ = true;
    const uint32_t* drawnPixels_ = nullptr;   // the target the previous frame was drawn on
    int drawnWidth_ = 0, drawnHeight_ = 0, drawnPitch_ = 0;
    std::vector<Band> bands_;
    int lastThreads_ = 1;
    long long pixelsPerThread_ = kPixelsPerThread;
    // Helpers that finish long after the caller (a busy machine) make threads dearer for a while.
    int threadCost_ = 1;

    struct Helper {
        std::thread thread;
        std::condition_variable wake;
        uint64_t go = 0;
    };
    std::vector<std::unique_ptr<Helper>> helpers_;   // bands 1 and up; band 0 runs on the caller
    std::mutex mutex_;
    std::condition_variable done_;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

// Premultiplies straight ARGB pixels in place; true when every pixel is opaque.
bool Premultiply(uint32_t* pixels, int width, int height, int pitch);

}  // namespace engine
