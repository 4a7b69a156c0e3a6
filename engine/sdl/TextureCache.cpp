#include "engine/sdl/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

namespace engine {

namespace {
// Ids of generated shapes live above every sprite serial.
constexpr uint64_t kRoundedRectId = ~0ull, kSoftDotId = ~0ull - 1;
constexpr int kMaxRadius = 0xFF;

SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

uint32_t WithAlpha(float coverage, uint32_t rgb = 0xFFFFFF) {
    return (uint32_t(std::lround(Mathf::Clamp01(coverage) * 255.0f)) << 24) | (rgb & 0x00FFFFFFu);
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& entry : entries_) FreePicture(entry.second.picture);
    entries_.clear();
    bytes_ = 0;
}

const Picture* TextureCache::Find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.picture;
}

namespace {
// An SVG drawn at a size whose sides are not in its own proportion keeps its proportion: the
// surface is rounded up, so its last row or column is only partly covered. A picture that is
// otherwise opaque (a backdrop) would then be blended on every frame for that one sliver of
// edge: the sliver takes the pixels next to it instead.
void SealRoundedEdge(SDL_Surface& s) {
    if (s.format->BytesPerPixel != 4 || s.format->Amask == 0 || s.w < 2 || s.h < 2) return;
    const uint32_t amask = s.format->Amask;
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + y * s.pitch); };
    bool lastRow = false, lastCol = false;
    for (int y = 0; y < s.h; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < s.w; ++x) {
            if ((r[x] & amask) == amask) continue;
            if (y == s.h - 1) lastRow = true;
            else if (x == s.w - 1) lastCol = true;
            else return;   // see-through inside: the picture is meant to be blended
        }
    }
    if (lastCol)
        for (int y = 0; y < s.h - 1; ++y) row(y)[s.w - 1] = row(y)[s.w - 2];
    if (lastRow) {
        // The row above is whole (its last pixel sealed above when the column was short too).
        std::copy_n(row(s.h - 2), s.w, row(s.h - 1));
    }
}

size_t BytesOf(const Picture& p) { return size_t(std::max(p.width, 0)) * size_t(std::max(p.height, 0)) * 4; }
}  // namespace

const Picture* TextureCache::Store(const Key& key, SDL_Surface* surface) {
    Picture picture;
    if (!MakePicture(renderer_, software_, surface, picture)) return nullptr;
    Entry& entry = entries_[key];
    bytes_ -= BytesOf(entry.picture);
    FreePicture(entry.picture);
    entry = {std::move(picture), frame_};
    bytes_ += BytesOf(entry.picture);
    if (bytes_ > budget_) KeepToBudget(key);
    return &entries_.find(key)->second.picture;
}

void TextureCache::KeepToBudget(const Key& keep) {
    // Oldest first; pictures of this frame stay (the frame draws with them), so a single frame
    // that needs more than the budget is drawn whole and trimmed on the frames after.
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame_ && !(it->first == keep) &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return;
        bytes_ -= BytesOf(oldest->second.picture);
        FreePicture(oldest->second.picture);
        entries_.erase(oldest);
    }
}

void TextureCache::ReportOnce(const SpriteData& sprite, const char* what) {
    if (failed_.insert(sprite.serial).second)
        Log::Error("Sprite {0}: {1}; drawn as a placeholder", sprite.name, what);
}

const Picture* TextureCache::Sprite(const SpriteData& sprite, int width, int height) {
    if (failed_.count(sprite.serial)) return nullptr;
    bool svg = !sprite.svg.empty();
    Key key{sprite.serial, svg ? width : 0, svg ? height : 0, 0};
    if (const Picture* t = Find(key)) return t;

    if (!svg) {
        int w = sprite.pixelWidth, h = sprite.pixelHeight;
        if (w <= 0 || h <= 0 || sprite.rgba.size() != size_t(w) * size_t(h)) {
            ReportOnce(sprite, "its pixels do not match its size");
            return nullptr;
        }
        // Pixels are 0xRRGGBBAA words.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        if (!s) return nullptr;
        for (int y = 0; y < h; ++y)
            std::copy_n(sprite.rgba.data() + size_t(y) * size_t(w), w,
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
        const Picture* t = Store(key, s);
        if (!t) ReportOnce(sprite, "no texture could be made");
        return t;
    }

    // SDL_image leaks the parsed image of an SVG without a size, so text that cannot be an
    // SVG document is turned away before it gets there.
    if (sprite.svg.find("<svg") == std::string::npos ||
        (sprite.svg.find("width") == std::string::npos && sprite.svg.find("viewBox") == std::string::npos)) {
        ReportOnce(sprite, "its text is not an SVG document with a size");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), int(sprite.svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, std::max(width, 1), std::max(height, 1)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        ReportOnce(sprite, "its SVG could not be rasterised");
        return nullptr;
    }
    SealRoundedEdge(*s);
    const Picture* t = Store(key, s);
    if (!t) ReportOnce(sprite, "no texture could be made");
    return t;
}

const Picture* TextureCache::RoundedRect(int width, int height, int radius, uint32_t rgb) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    radius = std::clamp(radius, 0, std::min({width / 2, height / 2, kMaxRadius}));
    Key key{kRoundedRectId, width, height, (rgb & 0xFFFFFFu) << 8 | uint32_t(radius)};
    if (const Picture* t = Find(key)) return t;
    SDL_Surface* s = NewSurface(width, height);
    if (!s) return nullptr;
    float r = float(radius);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        float py = float(y) + 0.5f;
        float dy = std::max({r - py, py - (float(height) - r), 0.0f});
        for (int x = 0; x < width; ++x) {
            float px = float(x) + 0.5f;
            float dx = std::max({r - px, px - (float(width) - r), 0.0f});
            // Outside the corner squares the rectangle is solid; inside, the arc's distance
            // gives a one-pixel soft edge.
            float coverage = (dx == 0 || dy == 0) ? 1.0f : r - std::sqrt(dx * dx + dy * dy) + 0.5f;
            row[x] = WithAlpha(coverage, rgb);
        }
    }
    return Store(key, s);
}

const Picture* TextureCache::SoftDot() {
    constexpr int kSize = 64;
    Key key{kSoftDotId, kSize, kSize, 0};
    if (const Picture* t = Find(key)) return t;
    SDL_Surface* s = NewSurface(kSize, kSize);
    if (!s) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            float d = Mathf::Clamp01(std::sqrt(dx * dx + dy * dy));
            float falloff = 1 - d * d;
            row[x] = WithAlpha(falloff * falloff);
        }
    }
    return Store(key, s);
}

void TextureCache::Sweep(int keepFrames) {
    // At the end of a frame: past the budget, what this frame did not draw goes first.
    if (bytes_ > budget_) KeepToBudget(Key{~0ull, -1, -1, 0});
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            bytes_ -= BytesOf(it->second.picture);
            FreePicture(it->second.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
