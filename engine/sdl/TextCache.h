// TextCache.h — lays out UTF-8 text (explicit line breaks, word wrapping at a width, line
// spacing, per-line alignment) with real font metrics, and keeps each laid-out block as a
// texture keyed by its content and style, so a label that does not change is drawn, not rebuilt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary;

struct TextStyle {
    int pixels = 40;
    bool bold = false;
    int wrapWidth = 0;        // pixels; 0: no wrapping
    int align = 0;            // lines aligned 0 left, 1 centre, 2 right within the block
    float lineSpacing = 1;
    uint32_t rgb = 0xFFFFFF;  // colour of the glyphs, 0xRRGGBB
};

struct TextBlock {
    Picture picture;   // empty for text with nothing to draw
    bool drawn = false;
    int width = 0, height = 0;
};

class TextCache {
public:
    // Textures on `renderer`, or premultiplied pixels for the software compositor.
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool software)
        : renderer_(renderer), fonts_(fonts), software_(software) {
        spare_.reserve(kSpare);
    }
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when the font is missing (the caller draws a placeholder).
    const TextBlock* Get(const std::string& text, const TextStyle& style);
    void Sweep(int keepFrames);
    void Clear();
    // A text unused this many frames may be taken over by a new one before any sweep.
    static constexpr long long kReuseAfterFrames = 60;

    struct Line { std::string text; int width = 0; };
    // Breaks `text` into lines as drawn; returns false without a font.
    static bool Layout(TTF_Font* font, const std::string& text, int wrapWidth, std::vector<Line>& out);
    // Size of the block `text` makes in pixels.
    static bool Measure(FontLibrary& fonts, const std::string& text, const TextStyle& style, int& width, int& height);

private:
    struct Entry { TextBlock block; long long lastUsed; };
    // One glyph of one font as SDL_ttf draws it alone: its coverage and where the pen goes next.
    struct Glyph {
        std::vector<uint8_t> coverage;
        int width = 0, height = 0, offset = 0, advance = 0;
    };
    struct GlyphKey {
        TTF_Font* font;
        uint32_t codepoint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.font) ^ (size_t(k.codepoint) * 0x9E3779B97F4A7C15ull);
        }
    };
    using Entries = std::unordered_map<std::string, Entry>;
    const Glyph& GlyphOf(TTF_Font* font, uint32_t codepoint);
    // Draws one line of glyphs into the block being made, keeping the larger coverage.
    void DrawLine(TTF_Font* font, const std::string& line, int x0, int y0, int width, int height, uint32_t rgb);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    bool software_;
    Entries entries_;
    // Swept entries kept for the next new texts, with their key and pixel storage: a label
    // whose text changes every frame (a counter) then allocates nothing once warm.
    static constexpr size_t kSpare = 64;
    std::vector<Entries::node_type> spare_;
    std::unordered_map<GlyphKey, Glyph, GlyphHash> glyphs_;
    std::vector<uint32_t> block_;   // the block being made
    std::string key_;
    std::vector<Line> lines_;
    long long frame_ = 0;
};

}  // namespace engine
