// TextureCache.h — the pictures one renderer draws with: sprites (SVG rasterised at a pixel
// size, made once), rounded rectangles by size and colour, and a soft dot. Entries unused for a
// while are freed by Sweep, and the cache keeps to a memory budget: past it the least recently
// used pictures go first (never one used this frame). A failed sprite is logged once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/Picture.h"

namespace engine {

struct SpriteData;

class TextureCache {
public:
    // Textures on `renderer`, or premultiplied pixels for the software compositor.
    TextureCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // An SVG sprite rasterised to fit width × height pixels (its own aspect kept), or a pixel
    // sprite at its own size (the size is then ignored).
    const Picture* Sprite(const SpriteData& sprite, int width, int height);
    // Colour `rgb` (0xRRGGBB), its alpha the coverage of a rectangle with corners rounded by
    // `radius` pixels.
    const Picture* RoundedRect(int width, int height, int radius, uint32_t rgb = 0xFFFFFF);
    const Picture* SoftDot();   // white, alpha falling smoothly from the centre to the rim

    // Ends a frame: frees the entries not used in the last `keepFrames` frames, and past the
    // budget those this frame did not use, oldest first.
    void Sweep(int keepFrames);
    void Clear();             // frees every texture (after the device lost them)
    size_t Size() const { return entries_.size(); }
    // Bytes of picture memory held (4 a pixel), and the budget it keeps to.
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }
    static constexpr size_t kDefaultBudget = size_t(96) << 20;

private:
    struct Key {
        uint64_t id;   // a sprite serial, or one of the generated shapes
        int width, height;
        uint32_t extra;   // the shape's radius and colour
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
            h ^= (uint64_t(uint32_t(k.width)) << 32 | uint32_t(k.height)) * 0xC2B2AE3D27D4EB4Full;
            h ^= uint64_t(k.extra) * 0x165667B19E3779F9ull;
            return size_t(h ^ (h >> 29));
        }
    };
    struct Entry { Picture picture; long long lastUsed; };
    const Picture* Find(const Key& key);
    const Picture* Store(const Key& key, SDL_Surface* surface);   // takes the surface
    void KeepToBudget(const Key& keep);
    void ReportOnce(const SpriteData& sprite, const char* what);

    SDL_Renderer* renderer_;
    bool software_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_set<uint64_t> failed_;   // sprite serials that could not be loaded
    long long frame_ = 0;
    size_t bytes_ = 0, budget_ = kDefaultBudget;
};

}  // namespace engine
