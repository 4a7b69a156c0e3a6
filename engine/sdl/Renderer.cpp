/*
 * Draws one frame of the scene and its UI, either through an SDL renderer or, when built with a
 * frame surface, through the software compositor into that surface. Draw resets the per-frame
 * state, clears, draws the camera's world, the canvases, the device overlay and the GUI labels in
 * that order, then flushes before the caches drop old pictures. Sprites, tiles, images and texts
 * are reduced to four screen corners plus a picture from the texture or text cache, and most end
 * in DrawQuad, which picks a fill, a copy or triangles. Particles and filter elements go through a
 * shared batch that must be flushed with the texture it was filled for. The world's y axis points
 * up and the screen's points down, so the mapping helpers flip it.
 */
#include "engine/sdl/Renderer.h"

#include "engine/devices/Devices.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Profiler.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UILayout.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFilter.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"

namespace engine {

namespace {
constexpr int kKeepFrames = 600;   // cached pictures unused this long (10 s) are freed
constexpr Color kNoCameraBackground{0.063f, 0.071f, 0.094f, 1};
// The renderer whose text measurer UILayout holds at present; a renderer constructed later
// replaces it.
Renderer* g_measuring = nullptr;

// Clamping comes first because a value outside 0–1 would wrap in the eight-bit cast. Rounding
// makes 0.5 into 128 (127.5 rounded away from zero).
uint8_t Channel(float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Rgba8 ToRgba(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }
uint32_t PackRgb(SDL_Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// A camera tagged MainCamera wins over the first one found. The result is null when there is no
// camera; Draw then uses the fixed background colour and skips the world.
Camera* MainCamera(Engine& engine) {
    Camera *first = nullptr, *tagged = nullptr;
    engine.ForEachObjectOfType<Camera>([&](Camera& c) {
        if (!first) first = &c;
        if (c.GetSceneObject().CompareTag("MainCamera")) tagged = &c;
        return tagged != nullptr;
    });
    return tagged ? tagged : first;
}

float Length(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
}  // namespace

// World → screen pixels of the content area for one frame.
struct Renderer::View {
    Rect world;
    float sx, sy;
    // The top edge of the world rectangle becomes y 0. With a world of x -5, y -3, 10 × 6 units on
    // a 1000 × 600 screen both scales are 100, and the world point (0, 0) lands on (500, 300).
    Vector2 ToScreen(Vector3 p) const { return {(p.x - world.x) * sx, (world.y + world.height - p.y) * sy}; }
};

// Corners bottom-left, top-left, top-right, bottom-right on screen; (u0, v0) is the texture
// point at the top-left corner and (u1, v1) the one at the bottom-right.
struct Renderer::Quad {
    Vector2 p[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

namespace {
// How much larger than w × h pixels a quad is drawn (its object's own scale).
float ScaleRatio(const Vector2 p[4], float w, float h) {
    // The drawn edge lengths are used, so turning the quad does not change the result. The larger
    // axis wins, so a picture chosen by it is not too coarse on either: 100 × 50 drawn as 200 × 50
    // gives 2 and 1, hence 2. A zero size counts as ratio 1 to avoid dividing by it.
    float rw = w > 0 ? Length(p[0], p[3]) / w : 1, rh = h > 0 ? Length(p[0], p[1]) / h : 1;
    return std::max(rw, rh);
}

// Fills the corners in the order Quad expects, where (x0, y0) is the bottom-left. Callers whose y
// already runs downwards, such as the GUI labels, therefore pass the larger y as `y0`. Each corner
// goes through `map` on its own, so a rotation or skew survives.
template <class Map>
void FillQuad(Map&& map, float x0, float y0, float x1, float y1, Vector2 out[4]) {
    out[0] = map(x0, y0);
    out[1] = map(x0, y1);
    out[2] = map(x1, y1);
    out[3] = map(x1, y0);
}
}  // namespace

namespace {
int CompositorThreads(bool software, int asked) {
    // A positive request is taken as it is. Otherwise half the hardware threads are used, between
    // 1 and 4: 6 give 3, 16 give 4, and 0 (SDL-independent code may get that for "unknown") gives
    // 1.
    if (!software) return 1;
    if (asked > 0) return asked;
    return std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 4);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* frame, int threads)
    : sdl_(target),
      frame_(frame),
      compositor_(CompositorThreads(frame != nullptr, threads)),
      textures_(target, frame != nullptr),
      texts_(target, fonts_, frame != nullptr) {
    // A non-null `frame` means software drawing for this object's whole life, and both caches were
    // given the same answer above, because a picture holds either a texture or pixels. `sdl_` may
    // be null in that case, hence the checks below.
    compositor_.SetDamageTracking(frame != nullptr);
    SDL_RendererInfo info;
    if (sdl_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // SDL's own software renderer bakes colours too. When this is set, the colour goes into the
    // cached picture and the draw changes alpha alone. The flags in `info` are looked at only
    // after the query succeeded.
    bakeColours_ = frame_ || (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    g_measuring = this;
    // Layout works in canvas units but glyphs have whole pixel sizes, so the text is measured at
    // its screen size and divided back. At scale 2, font size 20 and width 150 are measured as 40
    // pixels wrapped at 300, and a result 260 pixels wide is reported as 130. A width of 0 or less
    // means no wrapping; if measuring fails, an estimate is returned.
    UILayout::SetTextMeasurer([this](const Text& t, float maxWidth) -> Vector2 {
        float s = Canvas::ScaleFactor(t.GetSceneObject().GetEngine());
        TextStyle style;
        style.pixels = std::max(1, int(std::lround(float(t.fontSize) * s)));
        style.bold = t.bold;
        style.wrapWidth = maxWidth > 0 ? std::max(1, int(std::lround(maxWidth * s))) : 0;
        style.lineSpacing = t.lineSpacing;
        int w = 0, h = 0;
        if (!TextCache::Measure(fonts_, t.text, style, w, h)) return UILayout::EstimateText(t, maxWidth);
        return {float(w) / s, float(h) / s};
    });
}

Renderer::~Renderer() {
    // The installed measurer captured `this`, so it must not outlive the renderer. If a newer
    // renderer has put in its own, that one is left in place.
    if (g_measuring == this) {
        UILayout::SetTextMeasurer({});
        g_measuring = nullptr;
    }
}

// The jolt has its own noise so that drawing a frame or not never moves the game's random
// sequence (headless runs draw only for screenshots).
float Renderer::JoltNoise() {
    // A xorshift step: a state of 0 would stay 0 for good, so the state has to start as something
    // else. The shift by 8 leaves 24 bits, which a float holds exactly; dividing by 2^24 gives 0
    // up to but not including 1, and the last step stretches that to -1 up to 1.
    joltState_ ^= joltState_ << 13;
    joltState_ ^= joltState_ >> 17;
    joltState_ ^= joltState_ << 5;
    return float(joltState_ >> 8) / float(1 << 24) * 2 - 1;
}

void Renderer::DropTextures() {
    textures_.Clear();
    texts_.Clear();
}

void Renderer::SetFrame(SDL_Surface* frame) {
    if (!frame_ || !frame) return;   // the kind of drawing stays what it was made as
    frame_ = frame;
    compositor_.Invalidate();
}

// ---- frame

void Renderer::Draw(Engine& engine, const SDL_Rect& content) {
    // CanvasPoint reads this pointer, so whatever maps canvas points has to run before it is
    // cleared at the end of Draw.
    engine_ = &engine;
    screenW_ = engine.ScreenWidth();
    screenH_ = engine.ScreenHeight();
    canvasScale_ = Canvas::ScaleFactor(engine);
    stats_ = {};
    lastTexture_ = nullptr;

    Camera* camera = MainCamera(engine);
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : kNoCameraBackground);
    if (frame_) {
        // The compositor takes its row stride in pixels while the surface's pitch is in bytes; the
        // division assumes four-byte pixels.
        compositor_.SetTarget(static_cast<uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4);
        if (content.x != 0 || content.y != 0 || content.w != frame_->w || content.h != frame_->h)
            compositor_.Fill(0);   // the letterbox bars
        // This comes after the fill of the bars, because it narrows the clip to the content area;
        // the background fill that follows is then meant for that area alone.
        SetViewport(content);
        compositor_.Fill(PackRgb(bg));
    } else {
        int outW = 0, outH = 0;
        // The last frame left its viewport and clip set on the renderer, so both are cleared
        // before this one begins.
        SDL_RenderSetViewport(sdl_, nullptr);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_GetRendererOutputSize(sdl_, &outW, &outH);
        if (content.x == 0 && content.y == 0 && content.w == outW && content.h == outH) {
            SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(sdl_);
            SDL_RenderSetViewport(sdl_, &content);
        } else {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);   // the letterbox bars
            SDL_RenderClear(sdl_);
            SDL_RenderSetViewport(sdl_, &content);
            // SDL_RenderClear ignores the viewport and would colour the bars as well, so here the
            // background is a rectangle over the content area. Blending is off for it because
            // nothing beneath should show through.
            SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, content.w, content.h};
            SDL_RenderFillRect(sdl_, &all);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
    }

    // A haptic stand-in: the whole view jolts by a few pixels while a pulse lasts.
    DeviceOverlay& overlay = Devices::Overlay();
    // Each axis moves by up to `px` either way: strength 3 at canvas scale 2 gives at most 6
    // pixels. The background was filled before the shift, so the strip uncovered at an edge shows
    // the background colour.
    if (overlay.joltSeconds > 0 && overlay.joltStrength > 0) {
        float px = overlay.joltStrength * canvasScale_;
        SDL_Rect shifted = content;
        shifted.x += int(std::lround(px * JoltNoise()));
        shifted.y += int(std::lround(px * JoltNoise()));
        SetViewport(shifted);
    }
    if (camera) DrawWorld(engine, *camera);
    DrawCanvases(engine);
    // The jolt ends here, so the overlay and the labels stay still. The viewport is set before the
    // clip because the software clip is worked out from the stored viewport.
    SetViewport(content);
    ApplyClip({}, false);
    DrawDeviceOverlay();
    DrawGuiLabels(engine);

    if (frame_) {
        compositor_.Flush();              // before the sweeps free a picture it draws
        for (const PixelRect& d : compositor_.Damage()) stats_.damagedPixels += int64_t(d.x1 - d.x0) * (d.y1 - d.y0);
        stats_.threads = compositor_.LastThreads();
    } else {
        SDL_RenderFlush(sdl_);            // a surface target is read straight after
    }
    textures_.Sweep(kKeepFrames);
    texts_.Sweep(kKeepFrames);
    stats_.textures = int(textures_.Size());
    stats_.textureBytes = textures_.Bytes();
    // The ids are static, so each counter is looked up on the first frame and reused afterwards.
    static const Profiler::CounterId drawCalls = Profiler::Counter(ProfilerCategory::Render, counters::kDrawCalls);
    static const Profiler::CounterId setPass = Profiler::Counter(ProfilerCategory::Render, counters::kSetPassCalls);
    static const Profiler::CounterId vertices = Profiler::Counter(ProfilerCategory::Render, counters::kVertices);
    static const Profiler::CounterId triangles = Profiler::Counter(ProfilerCategory::Render, counters::kTriangles);
    Profiler::Publish(drawCalls, stats_.drawCalls);
    Profiler::Publish(setPass, stats_.setPassCalls);
    Profiler::Publish(vertices, stats_.vertices);
    Profiler::Publish(triangles, stats_.triangles);
    engine_ = nullptr;
}

void Renderer::DrawGuiLabels(Engine& engine) {
    for (const GuiLabel& label : Gui::Labels(engine)) {
        if (label.text.empty() || label.fontSize < 1 || label.color.a <= 0.001f) continue;
        TextStyle style;
        style.pixels = label.fontSize;
        style.wrapWidth = std::max(1, int(std::lround(label.rect.width)));
        // Anchors count row by row with three columns to a row: 5 is column 2 and row 1, so
        // right-aligned and vertically centred.
        const int column = int(label.anchor) % 3, row = int(label.anchor) / 3;
        style.align = column;
        SDL_Color color = ToSdl(label.color);
        // The picture is made in the label's colour and then drawn with white. Alpha stays out of
        // the style, so a label that fades keeps asking for the same picture.
        if (bakeColours_) {
            style.rgb = PackRgb(color);
            color = {255, 255, 255, color.a};
        }
        const TextBlock* block = texts_.Get(label.text, style);
        if (!block || !block->drawn) continue;
        const Rect& r = label.rect;   // screen pixels, y downwards
        float w = float(block->width), h = float(block->height);
        float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w);
        float y = row == 0 ? r.y : (row == 1 ? r.y + (r.height - h) * 0.5f : r.yMax() - h);
        Quad q;
        FillQuad([](float px, float py) { return Vector2{px, py}; }, x, y + h, x + w, y, q.p);
        DrawQuad(&block->picture, q, color);
    }
}

void Renderer::DrawDeviceOverlay() {
    const DeviceOverlay& o = Devices::Overlay();
    if (o.torchGlow && o.glowLevel > 0) {
        // A warm white glow along the top edge that fades out smoothly over the top 8% of the
        // screen: one row of pixels at a time, each row once (no overlapping bands, no steps),
        // and faint where the top bar's captions sit.
        const int rows = std::max(1, int(std::lround(float(screenH_) * 0.08f)));
        for (int y = 0; y < rows; ++y) {
            const float t = (float(y) + 0.5f) / float(rows);
            // Squaring makes the glow fall quickly at first and flatten out. With 10 rows at full
            // level the first row has t 0.05 and alpha 153, and the last has t 0.95, which rounds
            // to 0. Alpha only shrinks downwards, so the first zero ends the loop.
            const float fall = (1 - t) * (1 - t);
            const Uint8 alpha = Uint8(std::lround(170 * std::clamp(o.glowLevel, 0.0f, 1.0f) * fall));
            if (alpha == 0) break;
            FillRect({0, float(y), float(screenW_), 1}, SDL_Color{255, 250, 225, alpha});
        }
    }
    if (!o.toastText.empty() && o.toastSeconds > 0) {
        // The toast is solid until its last quarter second: with 0.1 s left the fade is 0.4.
        float fade = std::min(1.0f, o.toastSeconds / 0.25f);
        TextStyle style;
        style.pixels = std::max(1, int(std::lround(36 * canvasScale_)));
        style.wrapWidth = int(float(screenW_) * 0.8f);
        style.align = 1;
        if (bakeColours_) style.rgb = PackRgb(SDL_Color{242, 244, 248, 255});
        const TextBlock* block = texts_.Get(o.toastText, style);
        float pad = 28 * canvasScale_;
        // Without a text block the banner is still drawn, empty, at a stand-by size, so the toast
        // does not vanish altogether.
        float w = block ? float(block->width) : float(screenW_) * 0.5f;
        float h = block ? float(block->height) : 40 * canvasScale_;
        // In the bottom strip the banner keeps (170 canvas units), centred: it covers no page's
        // controls; lighter than the panels.
        const float middle = float(screenH_) - 85 * canvasScale_;
        SDL_FRect box{(float(screenW_) - w) / 2 - pad, middle - h / 2 - pad, w + 2 * pad, h + 2 * pad};
        FillRect(box, SDL_Color{58, 65, 80, Uint8(240 * fade)});
        if (block && block->drawn) {
            Quad q;
            FillQuad([](float x, float y) { return Vector2{x, y}; }, box.x + pad, box.y + pad + h, box.x + pad + w,
                     box.y + pad, q.p);
            DrawQuad(&block->picture, q, SDL_Color{255, 255, 255, Uint8(255 * fade)});
        }
    }
}

namespace {
// A write-only SDL stream that appends to a string.
bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    // SDL calls the stream through plain function pointers, so the lambdas capture nothing and
    // reach the string through `data1`. The string has to outlive the stream.
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) -> Sint64 { return Sint64(static_cast<std::string*>(r->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<std::string*>(r->hidden.unknown.data1);
        // Only the question "where am I" (offset 0 from the current position) is answered, with
        // the bytes written so far. Real seeks fail, since data can only be appended.
        return whence == RW_SEEK_CUR && offset == 0 ? Sint64(s->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(r->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    // The final 1 tells SDL_image to close the stream, and the close callback frees it; freeing
    // `rw` here as well would be a double free.
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}
}  // namespace

bool Renderer::SavePng(const SDL_Rect& content, const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, content.w, content.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::Error("Screenshot {0}: {1}", path, SDL_GetError());
        return false;
    }
    bool ok = false;
    if (frame_) {
        // The compositor's frame holds what is shown: read it straight.
        SDL_Rect inside{0, 0, frame_->w, frame_->h}, area{};
        // The rows are copied without further checks, so the content must lie wholly inside the
        // frame; an intersection smaller than the content means some row would reach outside it.
        ok = SDL_IntersectRect(&inside, &content, &area) && area.w == content.w && area.h == content.h;
        if (!ok) SDL_SetError("the content area is outside the frame");
        for (int y = 0; ok && y < content.h; ++y)
            std::memcpy(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch,
                        static_cast<const uint8_t*>(frame_->pixels) + (content.y + y) * frame_->pitch + content.x * 4,
                        size_t(content.w) * 4);
    } else {
        // The read rectangle is in output pixels (SDL clips it to the viewport, not offsets it).
        SDL_RenderSetViewport(sdl_, &content);
        ok = SDL_RenderReadPixels(sdl_, &content, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    }
    // The alpha pass and the encoding run only on pixels that were really obtained; each failing
    // step logs its own cause, and the surface is freed on both ways out.
    if (ok) {
        // The frame is opaque; some drivers leave the read-back alpha undefined.
        for (int y = 0; y < shot->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
        // Encoded in memory, then written like every other file of the app (fresh private
        // temporary file, rename), so a link planted at the path is never followed.
        std::string png;
        ok = EncodePng(shot, png);
        if (!ok) {
            Log::Error("Screenshot {0}: {1}", path, SDL_GetError());
        } else if (!WriteFileAtomic(path, png)) {
            ok = false;
        }
    } else {
        Log::Error("Screenshot {0}: {1}", path, SDL_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

// ---- primitives

const Picture* Renderer::SpriteTexture(const SpriteData& sprite, float baseW, float baseH, float ratio,
                                       const void* owner) {
    // A sprite without SVG data is asked for at 0 × 0 and scaled when drawn; the sizing below
    // applies to SVG sprites alone.
    if (sprite.svg.empty()) return textures_.Sprite(sprite, 0, 0);
    // Rasterise at the size the sprite is drawn at without its own scale, and in half-octave
    // steps of that scale, so a scale tween re-rasterises a few times rather than every frame.
    int step = ratio > 0 ? std::clamp(int(std::ceil(std::log2(ratio) * 2 - 0.02f)), -6, 4) : 0;
    // Two steps make a doubling, rounded up so the picture is seldom smaller than it is drawn.
    // Ratio 1.5 gives log2 0.585, doubled 1.17, step 2 and f 2. The 0.02 lets a ratio a hair over
    // a step, such as 1.005, stay at f 1. The limits -6 and 4 keep f between 0.125 and 4.
    float f = std::exp2(float(step) * 0.5f);
    // (Only large pictures: a small one scaled costs little, and pooled effects that stop at
    // scales of their own would each make pictures.)
    if (frame_ && owner && ratio > 0 && baseW * baseH * ratio * ratio >= 256.0f * 256.0f) {
        // In software a scaled copy costs several times a 1:1 one: a scale that held for half a
        // second is drawn from a picture of exactly that size.
        size_t slot = (reinterpret_cast<uintptr_t>(owner) >> 4) * 0x9E3779B97F4A7C15ull >> 52;   // 12 bits
        // The address is just a key and is not followed. Two owners may share a slot; each then
        // resets the other's count, and both simply stay with the stepped size.
        DrawnRatio& last = drawnRatio_[slot % kRatioSlots];
        bool same = last.owner == owner && std::fabs(last.ratio - ratio) <= 1e-4f * ratio;
        last = {owner, ratio, same ? last.frames + 1 : 0};
        // The count restarts whenever the ratio moves by more than one part in ten thousand. An
        // owner that draws at several ratios in one frame, as a tilemap can, also restarts it and
        // so keeps the stepped size.
        if (last.frames >= 30) f = std::min(ratio, 16.0f);
    }
    // A GPU's textures stop at 4096. In software a picture holds at most twice the screen's
    // pixels: a backdrop drawn larger than that (a zoomed view) is drawn scaled up from a picture
    // of that size, whose pixels the screen mostly shows, rather than kept as tens of megabytes
    // the screen never shows.
    const int most = std::min(frame_ ? 8192 : 4096, std::max(1024, int(2.5f * float(std::max(screenW_, screenH_)))));
    float pwf = std::max(1.0f, baseW * f), phf = std::max(1.0f, baseH * f);
    const float mostPixels = 2.0f * float(std::max(screenW_ * screenH_, 256 * 256));
    // Both sides shrink by the same factor, so the shape is kept. On a 1920 × 1080 screen the
    // limit is 4,147,200 pixels; a backdrop of 3840 × 2160 has twice that, so each side is
    // multiplied by 0.707, giving 2715 × 1527.
    if (frame_ && pwf * phf > mostPixels) {
        const float shrink = std::sqrt(mostPixels / (pwf * phf));
        pwf *= shrink;
        phf *= shrink;
    }
    // `most` bounds each side separately, which also catches long thin pictures. For a 1920-wide
    // screen 2.5 × 1920 is 4800: software allows that, a GPU is held to 4096. The lower bound of 1
    // matters because 0 × 0 is the request for an unsized picture.
    int pw = std::clamp(int(std::lround(pwf)), 1, most), ph = std::clamp(int(std::lround(phf)), 1, most);
    return textures_.Sprite(sprite, pw, ph);
}

void Renderer::CountDraw(const Picture* texture, int vertices, int triangles) {
    ++stats_.drawCalls;
    stats_.vertices += vertices;
    stats_.triangles += triangles;
    // The first draw of a frame needs its own test: `lastTexture_` starts as null, so an
    // untextured first draw would otherwise look like no change.
    if (texture != lastTexture_ || stats_.drawCalls == 1) ++stats_.setPassCalls;
    lastTexture_ = texture;
}

void Renderer::FillRect(SDL_FRect r, SDL_Color c) {
    CountDraw(nullptr, 4, 2);
    if (frame_) {
        compositor_.FillRect(r.x, r.y, r.x + r.w, r.y + r.h, ToRgba(c));
        return;
    }
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::SetViewport(const SDL_Rect& viewport) {
    if (!frame_) {
        SDL_RenderSetViewport(sdl_, &viewport);
        return;
    }
    // SDL clips to its viewport by itself, but the compositor needs an origin and a clip. Setting
    // the clip here discards any mask clip in force; the viewport is kept for ApplyClip to build
    // later clips from.
    viewport_ = viewport;
    compositor_.SetOrigin(viewport.x, viewport.y);
    compositor_.SetClip({viewport.x, viewport.y, viewport.x + viewport.w, viewport.y + viewport.h});
}

void Renderer::DrawQuad(const Picture* texture, const Quad& q, SDL_Color c) {
    if (c.a == 0) return;
    const Vector2* p = q.p;
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    // Corners are relative to the viewport, so the tests run against the screen size. Quads wholly
    // outside, or thinner than a hundredth of a pixel, go no further and are not counted.
    if (maxX <= 0 || maxY <= 0 || minX >= float(screenW_) || minY >= float(screenH_)) return;
    if (maxX - minX < 0.01f || maxY - minY < 0.01f) return;
    ++stats_.quads;

    constexpr float e = 0.01f;
    // Left and right edges must be vertical, top and bottom ones horizontal. A mirrored quad
    // passes; one turned by 90° does not, because corners 0 and 1 then differ in x, and it is
    // drawn as triangles.
    bool aligned = std::fabs(p[0].x - p[1].x) < e && std::fabs(p[2].x - p[3].x) < e &&
                   std::fabs(p[1].y - p[2].y) < e && std::fabs(p[0].y - p[3].y) < e;
    if (aligned && !texture) {
        FillRect({minX, minY, maxX - minX, maxY - minY}, c);
        return;
    }
    if (aligned) {
        float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
        // Mirroring can come from swapped texture coordinates (flipX) or from corners that changed
        // sides. Each swaps the pair once, so both together cancel out, and only an order still
        // reversed becomes a flip flag.
        if (p[3].x < p[0].x) std::swap(u0, u1);   // mirrored by a negative scale
        if (p[0].y < p[1].y) std::swap(v0, v1);
        int flip = SDL_FLIP_NONE;
        if (u1 < u0) { std::swap(u0, u1); flip |= SDL_FLIP_HORIZONTAL; }
        if (v1 < v0) { std::swap(v0, v1); flip |= SDL_FLIP_VERTICAL; }
        int tw = texture->width, th = texture->height;
        // Both edges are rounded and the size is their difference, so the cut follows whole
        // texels. A slice under half a texel disappears: 0.04 of a 10-pixel picture rounds to
        // width 0 and is not drawn.
        int sx0 = int(std::lround(u0 * float(tw))), sy0 = int(std::lround(v0 * float(th)));
        SDL_Rect src{sx0, sy0, int(std::lround(u1 * float(tw))) - sx0, int(std::lround(v1 * float(th))) - sy0};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
        // A 1:1 copy lands on whole pixels so that text and pixel art stay crisp.
        if (std::fabs(dst.w - float(src.w)) < 0.5f && std::fabs(dst.h - float(src.h)) < 0.5f)
            dst = {std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)};
        CountDraw(texture, 4, 2);
        if (frame_) {
            compositor_.Copy(texture->Image(), {src.x, src.y, src.x + src.w, src.y + src.h}, dst.x, dst.y, dst.x + dst.w,
                             dst.y + dst.h, ToRgba(c), flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
            return;
        }
        // Modulation is stored in the texture, which other elements may share through the cache,
        // so it is set again before each copy.
        SDL_SetTextureColorMod(texture->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture->texture, c.a);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl_, texture->texture, &src, &dst);
        else SDL_RenderCopyExF(sdl_, texture->texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Turned or skewed: two triangles.
    const float u[4] = {q.u0, q.u0, q.u1, q.u1}, v[4] = {q.v1, q.v0, q.v0, q.v1};
    CountDraw(texture, 4, 2);
    if (frame_) {
        PolygonPoint corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, u[i], v[i]};
        PixelImage image = texture ? texture->Image() : PixelImage{};
        compositor_.FillPolygon(corners, 4, texture ? &image : nullptr, ToRgba(c));
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{p[i].x, p[i].y}, c, {u[i], v[i]}};
    // The two triangles share the diagonal from corner 0 (bottom-left) to corner 2 (top-right).
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // The vertices carry the colour here, so the texture's own modulation is put back to
        // neutral.
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
    }
    SDL_RenderGeometry(sdl_, texture ? texture->texture : nullptr, vertices, 4, indices, 6);
}

bool Renderer::DrawPanel(const Quad& q, int width, int height, int radius, uint32_t rgb, SDL_Color c) {
    // A true result means the panel needs nothing more, even if nothing was drawn; false sends the
    // caller to the whole picture. The corners go directly to the compositor, so this may be
    // called only when there is a frame.
    if (c.a == 0 || width < 1 || height < 1) return true;
    const Vector2* p = q.p;
    constexpr float e = 0.01f;
    const bool aligned = std::fabs(p[0].x - p[1].x) < e && std::fabs(p[2].x - p[3].x) < e &&
                         std::fabs(p[1].y - p[2].y) < e && std::fabs(p[0].y - p[3].y) < e;
    const float minX = std::min(p[0].x, p[3].x), maxX = std::max(p[0].x, p[3].x);
    const float minY = std::min(p[0].y, p[1].y), maxY = std::max(p[0].y, p[1].y);
    // Drawn 1:1 only (a panel being scaled or turned is drawn from its whole picture).
    if (!aligned || std::fabs(maxX - minX - float(width)) >= 0.5f || std::fabs(maxY - minY - float(height)) >= 0.5f)
        return false;
    if (maxX <= 0 || maxY <= 0 || minX >= float(screenW_) || minY >= float(screenH_)) return true;
    // Half the shorter side is the limit, so the corners cannot overlap: a 300 × 40 panel with
    // radius 30 is drawn with 20.
    radius = std::clamp(radius, 0, std::min({width / 2, height / 2, 0xFF}));
    // Where the whole picture would land (a 1:1 copy lands on whole pixels), its solid parts
    // as fills and its four corners from a picture of the corners alone: a panel costs its
    // corners' pixels in memory, not its own.
    const float x = std::round(minX), y = std::round(minY), w = float(width), h = float(height), r = float(radius);
    const SDL_Color fill = bakeColours_ ? SDL_Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), c.a} : c;
    ++stats_.quads;
    // The fills meet without overlapping, so a translucent colour is blended once per pixel. A 200
    // × 60 panel with radius 10 becomes 180 × 10, then 200 × 40, then 180 × 10.
    if (r > 0) FillRect({x + r, y, w - 2 * r, r}, fill);
    FillRect({x, y + r, w, h - 2 * r}, fill);
    if (r > 0) FillRect({x + r, y + h - r, w - 2 * r, r}, fill);
    if (radius == 0) return true;
    // At twice the radius on each side, this picture is nothing but four corners. Its size does
    // not depend on the panel's, so panels with the same radius and colour ask for the same one.
    const Picture* corners = textures_.RoundedRect(2 * radius, 2 * radius, radius, rgb);
    if (!corners) return true;
    const Rgba8 mod = bakeColours_ ? Rgba8{255, 255, 255, c.a} : ToRgba(c);
    for (int k = 0; k < 4; ++k) {
        // `k % 2` selects the right half and `k / 2` the lower half, both of the source picture
        // and of the panel.
        const int sx = k % 2 ? radius : 0, sy = k / 2 ? radius : 0;
        const float dx = k % 2 ? x + w - r : x, dy = k / 2 ? y + h - r : y;
        CountDraw(corners, 4, 2);
        compositor_.Copy(corners->Image(), {sx, sy, sx + radius, sy + radius}, dx, dy, dx + r, dy + r, mod);
    }
    return true;
}

void Renderer::DrawPlaceholder(const Quad& q, float alpha) {
    Quad plain = q;
    // Half-transparent magenta marks a sprite that has no picture. It keeps the element's shape
    // and follows its alpha.
    DrawQuad(nullptr, plain, ToSdl({1, 0, 1, 0.5f * alpha}));
}

void Renderer::AddBatchQuad(const Picture* texture, const Vector2 corners[4], SDL_Color color) {
    // The compositor draws each quad at once, so `batch_` stays empty and FlushBatch has nothing
    // to do. On a GPU the quads are only queued and `texture` is not recorded, so all quads up to
    // the flush must share the one given there.
    if (frame_) {
        Quad q;
        for (int i = 0; i < 4; ++i) q.p[i] = corners[i];
        DrawQuad(texture, q, color);   // an upright quad is a copy, a turned one a polygon
        return;
    }
    int base = int(batch_.size());
    const float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) batch_.push_back({{corners[i].x, corners[i].y}, color, {u[i], v[i]}});
    // Indices are offset by the vertices already queued: the second quad starts at 4 and adds 4,
    // 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
}

void Renderer::FlushBatch(const Picture* texture) {
    if (!batch_.empty()) {
        if (texture) {
            SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture->texture, 255);
        }
        SDL_RenderGeometry(sdl_, texture ? texture->texture : nullptr, batch_.data(), int(batch_.size()), batchIndices_.data(),
                           int(batchIndices_.size()));
        CountDraw(texture, int(batch_.size()), int(batchIndices_.size() / 3));
        ++stats_.batches;
        stats_.quads += int(batch_.size() / 4);
    }
    // Clearing keeps the vectors' storage, so later batches of similar size do not allocate.
    batch_.clear();
    batchIndices_.clear();
}

void Renderer::ApplyClip(SDL_Rect clip, bool clipped) {
    if (!frame_) {
        SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
        return;
    }
    // Relative to the viewport and within it, as SDL's clip rectangle is.
    PixelRect area{viewport_.x, viewport_.y, viewport_.x + viewport_.w, viewport_.y + viewport_.h};
    if (clipped) {
        // The clip is moved into frame coordinates and cut to the viewport: with the viewport at x
        // 100, a clip from 10 with width 50 covers 110 to 160.
        area = {std::max(area.x0, viewport_.x + clip.x), std::max(area.y0, viewport_.y + clip.y),
                std::min(area.x1, viewport_.x + clip.x + clip.w), std::min(area.y1, viewport_.y + clip.y + clip.h)};
    }
    compositor_.SetClip(area);
}

// ---- world

void Renderer::DrawWorld(Engine& engine, const Camera& camera) {
    View view;
    view.world = camera.WorldViewRect();
    // An empty view would divide by zero below. Returning here also leaves out the camera's
    // filters.
    if (view.world.width <= 0 || view.world.height <= 0) return;
    view.sx = float(screenW_) / view.world.width;
    view.sy = float(screenH_) / view.world.height;

    worldItems_.clear();
    // The third value in an item is its kind: 0 for sprites, 1 for tilemaps, 2 for particles. The
    // drawing loop casts the pointer back by that number, so the two places have to agree.
    engine.ForEachObjectOfType<SpriteRenderer>([this](SpriteRenderer& s) {
        if (s.sprite) worldItems_.push_back({s.sortingOrder, 0, 0, &s});
        return false;
    });
    engine.ForEachObjectOfType<Tilemap>([this](Tilemap& t) {
        worldItems_.push_back({t.sortingOrder, 0, 1, &t});
        return false;
    });
    engine.ForEachObjectOfType<ParticleSystem>([this](ParticleSystem& p) {
        if (p.ParticleCount() > 0) worldItems_.push_back({p.sortingOrder, 0, 2, &p});
        return false;
    });
    // Sorting order, then the order found in (std::stable_sort would allocate a buffer a frame).
    for (size_t i = 0; i < worldItems_.size(); ++i) worldItems_[i].sequence = int(i);
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Sprites that will show in the middle of play have their pictures made while hidden.
    for (const Handle<SpriteRenderer>& h : SpriteRenderer::PreparedHidden())
        if (const SpriteRenderer* s = h.Get(); s && s->sprite && !s->IsActiveAndEnabled() && !s->IsDestroying() &&
                                               &s->GetSceneObject().GetEngine() == &engine)
            DrawSprite(view, *s, true);
    for (const WorldItem& item : worldItems_) {
        if (item.kind == 0) DrawSprite(view, *static_cast<const SpriteRenderer*>(item.item));
        else if (item.kind == 1) DrawTilemap(view, *static_cast<const Tilemap*>(item.item));
        else DrawParticles(view, *static_cast<const ParticleSystem*>(item.item));
    }

    // Filters come after the sorted items, so they cover the whole world, but before the canvases,
    // which Draw handles next.
    filters_.clear();
    camera.GetSceneObject().GetComponents<CameraFilter>(filters_);
    for (CameraFilter* f : filters_)
        if (f->IsActiveAndEnabled() && !f->IsDestroying() && f->intensity > 0) DrawFilter(*f);
}

void Renderer::DrawSprite(const View& view, const SpriteRenderer& s, bool prepareOnly) {
    const SpriteData& d = *s.sprite;
    // A sprite without a valid density counts as 100 pixels per unit. A 256-pixel sprite is then
    // 2.56 units wide, and with its pivot at 0.5 it spans -1.28 to 1.28 around the object's
    // origin.
    float ppu = d.pixelsPerUnit > 0 ? d.pixelsPerUnit : 100;
    float w = float(d.pixelWidth) / ppu, h = float(d.pixelHeight) / ppu;
    float x0 = -d.pivot.x * w, y0 = -d.pivot.y * h;
    Matrix4x4 m = s.GetTransform().LocalToWorldMatrix();
    Quad q;
    FillQuad([&](float x, float y) { return view.ToScreen(m.MultiplyPoint({x, y, 0})); }, x0, y0, x0 + w, y0 + h, q.p);
    if (s.flipX) std::swap(q.u0, q.u1);
    if (s.flipY) std::swap(q.v0, q.v1);
    // The base size leaves the object's own scale out and ScaleRatio supplies it, so SpriteTexture
    // can treat a scale tween in steps.
    const Picture* texture = SpriteTexture(d, w * view.sx, h * view.sy, ScaleRatio(q.p, w * view.sx, h * view.sy), &s);
    // The return comes after the lookup on purpose: preparing uses the same size calculation as
    // drawing, so the picture made is the one a visible sprite in that state asks for.
    if (prepareOnly) return;
    if (!texture) DrawPlaceholder(q, s.color.a);
    else DrawQuad(texture, q, ToSdl(s.color));
}

void Renderer::DrawTilemap(const View& view, const Tilemap& map) {
    Matrix4x4 m = map.GetTransform().LocalToWorldMatrix();
    auto toScreen = [&](float x, float y) { return view.ToScreen(m.MultiplyPoint({x, y, 0})); };
    map.ForEachTile([&](Vector3Int cell, const Tile& tile) {
        const SpriteData& d = *tile.sprite;
        float ppu = d.pixelsPerUnit > 0 ? d.pixelsPerUnit : 100;
        float w = float(d.pixelWidth) / ppu, h = float(d.pixelHeight) / ppu;
        // The anchor picks the point inside the cell where the sprite's pivot goes. With origin 0,
        // cell 3, anchor 0.5 and cell size 1 that is x 3.5. The map's transform is applied
        // afterwards, to the corners.
        float ax = map.origin.x + (float(cell.x) + map.tileAnchor.x) * map.cellSize.x;
        float ay = map.origin.y + (float(cell.y) + map.tileAnchor.y) * map.cellSize.y;
        float x0 = ax - d.pivot.x * w, y0 = ay - d.pivot.y * h;
        Quad q;
        FillQuad(toScreen, x0, y0, x0 + w, y0 + h, q.p);
        Color c = map.color * tile.color;
        const Picture* texture = SpriteTexture(d, w * view.sx, h * view.sy, ScaleRatio(q.p, w * view.sx, h * view.sy), &map);
        if (!texture) DrawPlaceholder(q, c.a);
        else DrawQuad(texture, q, ToSdl(c));
    });
}

void Renderer::DrawParticles(const View& view, const ParticleSystem& ps) {
    float aspect = 1;
    const Picture* texture = nullptr;
    if (ps.sprite && ps.sprite->pixelWidth > 0 && ps.sprite->pixelHeight > 0) {
        aspect = float(ps.sprite->pixelWidth) / float(ps.sprite->pixelHeight);
        // One picture at the largest size a particle can start with, times the larger lifetime
        // factor, serves them all, so they can share a batch. Smaller particles scale it down.
        float biggest = ps.startSize.max * std::max(ps.sizeOverLifeStart, ps.sizeOverLifeEnd) * view.sy;
        texture = SpriteTexture(*ps.sprite, biggest * aspect, biggest, 1, nullptr);
    }
    // This covers both a system without a sprite and a sprite whose picture could not be made. The
    // dot is square, so the aspect goes back to 1.
    if (!texture) {
        texture = textures_.SoftDot();
        aspect = 1;
    }
    Matrix4x4 m = ps.worldSpace ? Matrix4x4{} : ps.GetTransform().LocalToWorldMatrix();
    for (const Particle& p : ps.Particles()) {
        Color c = ps.ColorOf(p);
        if (c.a <= 0) continue;
        Vector2 centre = view.ToScreen(ps.worldSpace ? p.position : m.MultiplyPoint(p.position));
        // A particle's size is its height on screen. In local space the transform moves the
        // centre, but its scale and rotation do not change the quad.
        float hh = ps.SizeOf(p) * 0.5f * view.sy, hw = hh * aspect;
        if (hh <= 0) continue;
        Vector2 corners[4] = {{centre.x - hw, centre.y + hh}, {centre.x - hw, centre.y - hh},
                              {centre.x + hw, centre.y - hh}, {centre.x + hw, centre.y + hh}};
        AddBatchQuad(texture, corners, ToSdl(c));
    }
    FlushBatch(texture);
}

void Renderer::DrawFilter(const CameraFilter& f) {
    float intensity = Mathf::Clamp01(f.intensity);
    Color wash = f.washColor;
    wash.a *= intensity;
    // The wash goes under the elements, across the full content area.
    if (wash.a > 0) FillRect({0, 0, float(screenW_), float(screenH_)}, ToSdl(wash));
    const Picture* dot = f.Style() == OverlayStyle::Streaks ? nullptr : textures_.SoftDot();
    const std::vector<OverlayElement>& elements = f.Elements();
    int count = std::min(f.VisibleCount(), int(elements.size()));
    float w = float(screenW_), h = float(screenH_);
    bool streaks = f.Style() == OverlayStyle::Streaks;
    for (int i = 0; i < count; ++i) {
        const OverlayElement& e = elements[size_t(i)];
        Color c = f.color;
        c.a *= e.alpha;
        // Positions are fractions of the screen with y upwards. Sizes are both fractions of the
        // height, so a dot stays round whatever the screen's proportions.
        Vector2 at{e.position.x * w, (1 - e.position.y) * h};
        if (streaks) {
            Vector2 dir = Vector2{e.velocity.x, -e.velocity.y}.Normalized();
            // A streak that does not move has no direction to follow, so it points straight down.
            if (dir.SqrMagnitude() == 0) dir = {0, 1};
            Vector2 end = at + dir * (e.size.y * h);
            // Half the width to each side, at right angles to the streak. The minimum keeps thin
            // streaks visible: 0.0004 of a 1000-pixel height is 0.4, raised to 1 pixel.
            Vector2 side = Vector2{-dir.y, dir.x} * std::max(1.0f, e.size.x * h) * 0.5f;
            Vector2 corners[4] = {at - side, end - side, end + side, at + side};
            AddBatchQuad(dot, corners, ToSdl(c));
        } else {
            float hw = e.size.x * h * 0.5f, hh = e.size.y * h * 0.5f;
            Vector2 corners[4] = {{at.x - hw, at.y + hh}, {at.x - hw, at.y - hh}, {at.x + hw, at.y - hh},
                                  {at.x + hw, at.y + hh}};
            AddBatchQuad(dot, corners, ToSdl(c));
        }
    }
    FlushBatch(dot);
}

// ---- canvases

Vector2 Renderer::CanvasPoint(const Matrix4x4& m, float x, float y) const {
    Vector3 c = m.MultiplyPoint({x, y, 0});
    return Canvas::CanvasToScreen(*engine_, {c.x, c.y});
}

void Renderer::DrawCanvases(Engine& engine) {
    // Layout has to be settled first, since the drawing below reads each element's rectangle as it
    // finds it.
    UILayout::RebuildAll(engine);
    Canvas::Ordered(engine, canvases_);
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // The canvas starts from the identity matrix: its own transform is left out, and only the
        // transforms of its descendants are multiplied in.
        DrawTree(canvas->GetTransform(), Matrix4x4{}, 1, SDL_Rect{}, false);
    }
    ApplyClip({}, false);
}

void Renderer::DrawTree(Transform& t, const Matrix4x4& m, float alpha, SDL_Rect clip, bool clipped) {
    SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    // The alpha handed down already includes the groups above, so fading a parent fades its whole
    // subtree.
    CanvasGroup::State group = CanvasGroup::Apply(o, {alpha, true, true});
    // A faded-out subtree (a hidden screen keeps its objects active) draws nothing: skip it.
    if (group.alpha <= 0.001f) return;
    bool hasMask = false;
    // An object's own components are drawn here, in their order, before the children further down,
    // so a parent lies behind its children.
    for (const auto& c : o.Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        const uint32_t kind = uikind::Of(*c);   // a table probe, not a chain of dynamic casts
        if (kind & uikind::Image) DrawImage(static_cast<const Image&>(*c), m, group.alpha);
        else if (kind & uikind::Text) DrawText(static_cast<const Text&>(*c), m, group.alpha);
        else if (kind & uikind::RectMask) hasMask = true;
    }
    // The mask applies to the children alone: this object's own image and text have already been
    // drawn under the clip it was given.
    SDL_Rect inner = clip;
    bool innerClipped = clipped;
    if (hasMask) {
        if (auto* rt = o.GetRectTransform()) {
            Rect r = rt->GetRect();
            Vector2 c[4];
            FillQuad([&](float x, float y) { return CanvasPoint(m, x, y); }, r.x, r.y, r.xMax(), r.yMax(), c);
            // The mask is the box around the mapped corners, rounded outwards, so pixels it partly
            // covers still show. A turned mask clips to that upright box, not to its turned shape.
            int x0 = int(std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x})));
            int y0 = int(std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y})));
            int x1 = int(std::ceil(std::max({c[0].x, c[1].x, c[2].x, c[3].x})));
            int y1 = int(std::ceil(std::max({c[0].y, c[1].y, c[2].y, c[3].y})));
            SDL_Rect mask{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            // A nested mask can only narrow the clip it inherits. When the two do not meet, the
            // clip becomes empty and the subtree ends below.
            if (clipped && !SDL_IntersectRect(&clip, &mask, &inner)) inner = {0, 0, 0, 0};
            else if (!clipped) inner = mask;
            innerClipped = true;
            if (inner.w <= 0 || inner.h <= 0) return;   // nothing of the subtree can show
        }
    }
    if (t.ChildCount() == 0) return;
    if (hasMask) ApplyClip(inner, innerClipped);
    for (Transform* child : t.Children()) DrawTree(*child, m * child->LocalMatrix(), group.alpha, inner, innerClipped);
    // The siblings drawn next still belong to the outer clip, so it is put back.
    if (hasMask) ApplyClip(clip, clipped);
}

void Renderer::DrawImage(const Image& image, const Matrix4x4& m, float alpha) {
    RectTransform* rt = image.GetSceneObject().GetRectTransform();
    if (!rt) return;
    Color color = image.DrawColor();
    color.a *= alpha;
    if (color.a <= 0.001f) return;
    Rect r = rt->GetRect();
    float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    // Screen pixels per local unit along each axis (the element's own scale included).
    float scaleX = Length(CanvasPoint(m, 0, 0), CanvasPoint(m, 1, 0));
    float scaleY = Length(CanvasPoint(m, 0, 0), CanvasPoint(m, 0, 1));

    const Picture* texture = nullptr;
    bool failed = false;
    if (image.sprite) {
        const SpriteData& d = *image.sprite;
        if (image.preserveAspect && d.pixelWidth > 0 && d.pixelHeight > 0) {
            float aspect = float(d.pixelWidth) / float(d.pixelHeight);
            float w = x1 - x0, h = y1 - y0;
            // The sprite is fitted inside the rectangle and centred. A square sprite in 200 × 100
            // compares 2 with 1, gets a width of 100 and starts 50 units in.
            if (w / h > aspect) {
                float fit = h * aspect;
                x0 += (w - fit) * 0.5f;
                x1 = x0 + fit;
            } else {
                float fit = w / aspect;
                y0 += (h - fit) * 0.5f;
                y1 = y0 + fit;
            }
        }
        // `scaleX` and `scaleY` include the canvas scale, and so does the base size; dividing it
        // out leaves just the element's own scale, which would otherwise be counted wrongly.
        texture = SpriteTexture(d, (x1 - x0) * canvasScale_, (y1 - y0) * canvasScale_,
                                std::max(scaleX, scaleY) / canvasScale_, &image);
        failed = !texture;
    } else if (image.cornerRadius > 0) {
        // Sized by the rectangle, not the element's scale, so a scale tween reuses one texture.
        SDL_Color c = ToSdl(color);
        const int w = int(std::lround((x1 - x0) * canvasScale_)), h = int(std::lround((y1 - y0) * canvasScale_));
        const int radius = int(std::lround(image.cornerRadius * canvasScale_));
        // When colours are not baked the picture is white and tinted as it is drawn, so one
        // texture serves panels of different colours.
        const uint32_t rgb = bakeColours_ ? PackRgb(c) : 0xFFFFFF;
        // A meter (a filled image) is cut from its whole picture as it empties, so it keeps
        // that picture even while full: the frame it first falls below full makes none.
        const bool meter = image.type == ImageType::Filled;
        if (!meter && frame_) {
            Quad panel;
            FillQuad([&](float x, float y) { return CanvasPoint(m, x, y); }, x0, y0, x1, y1, panel.p);
            if (DrawPanel(panel, w, h, radius, rgb, c)) return;
        }
        texture = textures_.RoundedRect(w, h, radius, rgb);
        // The picture already has the colour, and tinting it again would multiply the colour by
        // itself.
        if (bakeColours_) color = {1, 1, 1, color.a};
    }
    auto toScreen = [&](float x, float y) { return CanvasPoint(m, x, y); };

    Quad q;
    if (image.type == ImageType::Filled) {
        float amount = Mathf::Clamp01(image.fillAmount);
        if (amount <= 0) return;
        if (amount < 1 && image.fillMethod == FillMethod::Horizontal) {
            // The rectangle and the texture range are cut together, so the picture is uncovered
            // rather than squeezed. From 0 to 200 with amount 0.25 and origin 1, x0 becomes 150
            // and u0 0.75.
            if (image.fillOrigin == 1) { x0 = x1 - amount * (x1 - x0); q.u0 = 1 - amount; }
            else { x1 = x0 + amount * (x1 - x0); q.u1 = amount; }
        } else if (amount < 1 && image.fillMethod == FillMethod::Vertical) {
            // Origin 1 keeps the top part. The texture's v runs downwards from the top, so that
            // part is v from 0 to `amount`; otherwise the bottom part is kept, starting at 1 -
            // `amount`.
            if (image.fillOrigin == 1) { y0 = y1 - amount * (y1 - y0); q.v1 = amount; }
            else { y1 = y0 + amount * (y1 - y0); q.v0 = 1 - amount; }
        } else if (amount < 1 && image.fillMethod == FillMethod::Radial360 && !failed) {
            // A fan from the centre over the swept part of the rectangle; every pair of
            // neighbouring rim points lies on one edge, so the corners are exact.
            float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
            // Angles with y upwards: origin 0 starts at the bottom, 1 at the right, 2 at the top
            // and 3 at the left. A clockwise sweep therefore runs towards smaller angles.
            const float starts[4] = {-Mathf::Pi / 2, 0, Mathf::Pi / 2, Mathf::Pi};
            float start = starts[std::clamp(image.fillOrigin, 0, 3)];
            float dir = image.fillClockwise ? -1.0f : 1.0f;
            float sweep = amount * 2 * Mathf::Pi;
            float phi = std::atan2(hh, hw);
            float deltas[6];
            int n = 0;
            deltas[n++] = 0;
            float cornerDeltas[4];
            int corners = 0;
            for (float corner : {phi, Mathf::Pi - phi, Mathf::Pi + phi, -phi}) {
                // The distance swept from the start to this corner, brought into 0 to 2π. For a
                // square starting at the top, clockwise, amount 0.5, the sweep is 180° and the
                // corners lie at 45°, 315°, 225° and 135°; the first and last are kept, so the rim
                // points are 0°, 45°, 135° and 180°.
                float d = std::fmod(dir * (corner - start), 2 * Mathf::Pi);
                if (d < 0) d += 2 * Mathf::Pi;
                // A corner that coincides with the start or the end is left out, because the ends
                // are rim points already and would form an empty triangle with it.
                if (d > 1e-4f && d < sweep - 1e-4f) cornerDeltas[corners++] = d;
            }
            for (int i = 0; i < corners; ++i) {   // at most four: insert in order
                int j = n++;
                // Stopping at j 1 leaves the starting point in slot 0. Six slots are enough for
                // the start, four corners and the end.
                for (; j > 1 && deltas[j - 1] > cornerDeltas[i]; --j) deltas[j] = deltas[j - 1];
                deltas[j] = cornerDeltas[i];
            }
            deltas[n++] = sweep;

            SDL_Color c = ToSdl(color);
            auto vertex = [&](float x, float y) {
                Vector2 s = toScreen(x, y);
                // Texture coordinates follow from the position in the rectangle, so the fan shows
                // an undistorted part of the picture; v is flipped because local y points up.
                return SDL_Vertex{{s.x, s.y}, c, {(x - x0) / (x1 - x0), 1 - (y - y0) / (y1 - y0)}};
            };
            SDL_Vertex v[7];
            v[0] = vertex(cx, cy);
            for (int i = 0; i < n; ++i) {
                float a = start + dir * deltas[i];
                float dx = std::cos(a), dy = std::sin(a);
                // The ray stops at whichever edge it meets first. With half sizes 100 and 50 at
                // 45° the distances are 141 and 70.7, so the point is (50, 50) from the centre, on
                // the top edge. The huge value stands for an edge the ray runs parallel to and
                // avoids dividing by almost zero.
                float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                v[i + 1] = vertex(cx + dx * t, cy + dy * t);
            }
            int indices[18];
            int k = 0;
            for (int i = 1; i < n; ++i) {
                indices[k++] = 0;
                indices[k++] = i;
                indices[k++] = i + 1;
            }
            CountDraw(texture, n + 1, k / 3);
            if (frame_) {
                PixelImage picture = texture ? texture->Image() : PixelImage{};
                for (int i = 0; i < k; i += 3) {
                    PolygonPoint t[3];
                    for (int j = 0; j < 3; ++j) {
                        const SDL_Vertex& x = v[indices[i + j]];
                        t[j] = {x.position.x, x.position.y, x.tex_coord.x, x.tex_coord.y};
                    }
                    compositor_.FillPolygon(t, 3, texture ? &picture : nullptr, ToRgba(c));
                }
                ++stats_.quads;
                return;
            }
            if (texture) {
                SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture->texture, 255);
            }
            SDL_RenderGeometry(sdl_, texture ? texture->texture : nullptr, v, n + 1, indices, k);
            ++stats_.quads;
            return;
        }
    }
    // A radial image also arrives here when it is full, as a plain quad, or when its sprite
    // failed, as a whole placeholder.
    FillQuad(toScreen, x0, y0, x1, y1, q.p);
    if (failed) DrawPlaceholder(q, color.a);
    else DrawQuad(texture, q, ToSdl(color));
}

int Renderer::FittedPixels(const Text& text, const TextStyle& style, int boxWidth, int boxHeight) {
    const int minPixels = text.minFontSize > 0 ? std::max(1, int(std::lround(float(text.minFontSize) * canvasScale_))) : 0;
    // No minimum size, or one not below the wanted size, means there is nothing to shrink.
    if (minPixels <= 0 || minPixels >= style.pixels) return style.pixels;
    Text::FitMemo& memo = text.fitMemo;
    // The last answer is stored with the text itself, so a label that keeps its text, style and
    // box is not measured again on each frame.
    if (memo.fitted > 0 && memo.pixels == style.pixels && memo.boxWidth == boxWidth && memo.boxHeight == boxHeight &&
        memo.wrapWidth == style.wrapWidth && memo.minPixels == minPixels && memo.bold == style.bold && memo.text == text.text)
        return memo.fitted;
    // Unwrapped text must fit the width; wrapped text wraps between words at the width and must
    // fit the height, with no word wider than the line (words are never split: a long one, as
    // German has, makes the label smaller). Each step is about 6% smaller, so the text keeps as
    // much of its size as the box allows.
    TextStyle trial = style;
    int w = 0, h = 0;
    while (TextCache::Measure(fonts_, text.text, trial, w, h)) {
        const bool fits = style.wrapWidth > 0 ? h <= boxHeight && w <= style.wrapWidth : w <= boxWidth;
        if (fits || trial.pixels <= minPixels) break;
        // From 40 the sizes tried are 37, 34, 31 and so on. Each is at least one pixel smaller, so
        // the loop ends, at the latest at the minimum, which is used even if the text still does
        // not fit. A failed measurement stops at the size being tried.
        trial.pixels = std::max(minPixels, std::min(trial.pixels - 1, int(float(trial.pixels) * 0.94f)));
    }
    memo.text.assign(text.text);   // into the storage the memo has
    memo.pixels = style.pixels;
    memo.boxWidth = boxWidth;
    memo.boxHeight = boxHeight;
    memo.wrapWidth = style.wrapWidth;
    memo.minPixels = minPixels;
    memo.bold = style.bold;
    memo.fitted = trial.pixels;
    return trial.pixels;
}

void Renderer::DrawText(const Text& text, const Matrix4x4& m, float alpha) {
    if (text.text.empty()) return;
    RectTransform* rt = text.GetSceneObject().GetRectTransform();
    if (!rt) return;
    Color color = text.DrawColor();
    color.a *= alpha;
    if (color.a <= 0.001f) return;
    Rect r = rt->GetRect();
    auto toScreen = [&](float x, float y) { return CanvasPoint(m, x, y); };

    TextStyle style;
    style.pixels = int(std::lround(float(text.fontSize) * canvasScale_));
    if (style.pixels < 1) return;
    style.bold = text.bold;
    style.wrapWidth = text.wrap ? std::max(1, int(std::lround(r.width * canvasScale_))) : 0;
    style.align = int(text.alignment) % 3;
    style.lineSpacing = text.lineSpacing;
    // The wrap width was fixed above from the box and stays the same during fitting; only the font
    // size changes.
    style.pixels = FittedPixels(text, style, int(std::lround(r.width * canvasScale_)),
                                int(std::lround(r.height * canvasScale_)));
    if (bakeColours_) {
        style.rgb = PackRgb(ToSdl(color));
        color = {1, 1, 1, color.a};
    }
    const TextBlock* block = texts_.Get(text.text, style);
    if (!block) {
        // No font: a faint box where the text would be (the cause was logged once).
        Quad q;
        FillQuad(toScreen, r.x, r.y, r.xMax(), r.yMax(), q.p);
        Color faint = color;
        faint.a *= 0.25f;
        DrawQuad(nullptr, q, ToSdl(faint));
        return;
    }
    if (!block->drawn) return;
    // The block is measured in pixels but CanvasPoint scales canvas units up, so the size is
    // divided back first. Without a further scale the picture then comes out 1:1.
    float bw = float(block->width) / canvasScale_, bh = float(block->height) / canvasScale_;
    int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
    float bx = column == 0 ? r.x : (column == 1 ? r.x + (r.width - bw) * 0.5f : r.xMax() - bw);
    // Local y points up, so the block hangs down from `top`. In a box from 0 to 100 a centred
    // block 40 high has its top at 70 and its bottom at 30; one taller than the box sticks out
    // equally above and below.
    float top = row == 0 ? r.yMax() : (row == 1 ? r.y + (r.height + bh) * 0.5f : r.y + bh);
    Quad q;
    FillQuad(toScreen, bx, top - bh, bx + bw, top, q.p);
    DrawQuad(&block->picture, q, ToSdl(color));
}

}  // namespace engine
