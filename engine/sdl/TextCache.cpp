#include "engine/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {

namespace {
uint32_t DecodeUtf8(const std::string& s, size_t& i);

// The pen's travel over `s`: advances and kerning, as the glyphs are drawn (see DrawLine). Read
// from the font's glyph metrics, so measuring allocates nothing (shaping a string would).
int WidthOf(TTF_Font* font, const std::string& s) {
    int width = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = DecodeUtf8(s, i);
        // Kerning belongs to a pair, so the first glyph has none; 0 stands for no previous glyph.
        if (previous) width += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) width += advance;
        previous = cp;
    }
    return width;
}

// The code point at `i` (U+FFFD for a broken sequence); moves `i` past it.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    // Read as unsigned, because a plain char may be negative and the shifts below would then go
    // wrong.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The high bits of the lead byte give the number of bytes that follow: 110 means one, 1110
    // two, 11110 three. 0xE2 >> 4 is 14, so two more follow.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {   // not a lead byte, or cut short
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload, and each following byte adds six bits: E2 82 AC
    // starts as 0x2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
            // Skips only the lead byte, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (byte(i + size_t(k)) & 0x3Fu);
    }
    i += size_t(extra) + 1;
    return cp;
}

int LineHeight(TTF_Font* font, float spacing) {
    return std::max(1, int(std::lround(float(TTF_FontLineSkip(font)) * spacing)));
}

int BlockHeight(TTF_Font* font, const TextStyle& style, size_t lines) {
    // Without this, lines - 1 would wrap around, as the count is unsigned.
    if (lines == 0) return 0;
    // The last line takes the font's full height and the others their line spacing: three lines at
    // 24 with a font height of 22 make 70.
    return LineHeight(font, style.lineSpacing) * int(lines - 1) + TTF_FontHeight(font);
}
}  // namespace

bool TextCache::Layout(TTF_Font* font, const std::string& text, int wrapWidth, std::vector<Line>& out) {
    // The strings of the lines before, and the scratch ones, keep their storage from call to
    // call: laying out the texts of a scrolled list allocates nothing once warm.
    thread_local std::vector<std::string> kept;
    thread_local std::string paragraph, line, word, candidate;
    for (Line& l : out) kept.push_back(std::move(l.text));
    out.clear();
    if (!font) return false;
    auto add = [&](const std::string& t) {
        std::string s;
        if (!kept.empty()) {
            s = std::move(kept.back());
            kept.pop_back();
        }
        s.assign(t);
        out.push_back({std::move(s), WidthOf(font, t)});
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        paragraph.assign(text, start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth <= 0) {
            add(paragraph);
        } else {
            line.clear();
            size_t i = 0;
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                if (space == std::string::npos) space = paragraph.size();
                word.assign(paragraph, i, space - i);
                candidate.assign(line);
                if (!line.empty()) candidate += ' ';
                candidate += word;
                if (line.empty() || WidthOf(font, candidate) <= wrapWidth) {
                    line.swap(candidate);
                } else {
                    add(line);
                    line.assign(word);
                }
                i = space + 1;
            }
            add(line);
        }
        start = end + 1;
    }
    return true;
}

bool TextCache::Measure(FontLibrary& fonts, const std::string& text, const TextStyle& style, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = fonts.Get(style.bold, style.pixels);
    thread_local std::vector<Line> lines;   // kept, so measuring allocates only to grow it
    if (!Layout(font, text, style.wrapWidth, lines)) return false;
    for (const Line& l : lines) width = std::max(width, l.width);
    // Layout gives an empty text one empty line, so zero height has to be chosen here.
    height = text.empty() ? 0 : BlockHeight(font, style, lines.size());
    return true;
}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    // Sweep already freed the textures of the spare nodes, so only live entries are freed here.
    for (auto& entry : entries_) FreePicture(entry.second.block.picture);
    entries_.clear();
    spare_.clear();
}

const TextBlock* TextCache::Get(const std::string& text, const TextStyle& style) {
    key_.clear();
    for (long part : {long(style.pixels), long(style.bold), long(style.wrapWidth), long(style.align),
                      long(std::lround(style.lineSpacing * 100)), long(style.rgb & 0xFFFFFFu)}) {
        key_ += std::to_string(part);
        key_ += ',';
    }
    key_ += '\x1f';
    key_ += text;
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.block;
    }

    TTF_Font* font = fonts_.Get(style.bold, style.pixels);
    if (!font) return nullptr;
    // Laid out first: the storage taken over for it is one that holds its pixels.
    Layout(font, text, style.wrapWidth, lines_);
    int width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    const int height = BlockHeight(font, style, lines_.size());
    const size_t need = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;

    // Storage of an old text: the spare that holds the pixels with the least room left over,
    // or the largest; when no spare holds them, a text not drawn for a while is taken over if
    // its storage does better (a label that counts up, a score, recycles its old values'
    // storage rather than growing the cache until the sweep).
    auto room = [](const Entry& e) { return e.block.picture.pixels.capacity(); };
    auto better = [need](size_t a, size_t b) {
        const bool aFits = a >= need, bFits = b >= need;
        return aFits != bFits ? aFits : (aFits ? a < b : a > b);
    };
    size_t spare = spare_.size();
    for (size_t i = 0; i < spare_.size(); ++i)
        if (spare == spare_.size() || better(room(spare_[i].mapped()), room(spare_[spare].mapped()))) spare = i;
    if (spare == spare_.size() || room(spare_[spare].mapped()) < need) {
        auto stalest = entries_.end();
        for (auto e = entries_.begin(); e != entries_.end(); ++e)
            if (frame_ - e->second.lastUsed > kReuseAfterFrames &&
                (stalest == entries_.end() || better(room(e->second), room(stalest->second))))
                stalest = e;
        if (stalest != entries_.end() &&
            (spare == spare_.size() || better(room(stalest->second), room(spare_[spare].mapped())))) {
            if (stalest->second.block.picture.texture) FreePicture(stalest->second.block.picture);
            spare_.push_back(entries_.extract(stalest));
            spare = spare_.size() - 1;
        }
    }
    Entry* made = nullptr;
    if (spare < spare_.size()) {
        std::swap(spare_[spare], spare_.back());
        Entries::node_type node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key_;   // into the storage the old key had
        made = &entries_.insert(std::move(node)).position->second;
    } else {
        // Keys get room to grow: the node is reused for other texts once this one goes.
        std::string key;
        key.reserve(std::max<size_t>(key_.size(), 96));
        key = key_;
        made = &entries_.try_emplace(std::move(key)).first->second;
    }
    Entry& entry = *made;
    entry.lastUsed = frame_;
    entry.block.drawn = false;
    entry.block.width = entry.block.height = 0;
    if (need == 0) return &entry.block;

    block_.assign(size_t(width) * size_t(height), 0u);
    int lineHeight = LineHeight(font, style.lineSpacing);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.text.empty()) continue;
        int x0 = style.align == 1 ? (width - l.width) / 2 : (style.align == 2 ? width - l.width : 0);
        DrawLine(font, l.text, x0, int(i) * lineHeight, width, height, style.rgb);
    }
    entry.block.width = width;
    entry.block.height = height;
    entry.block.drawn = MakePicture(renderer_, software_, block_.data(), width, height, entry.block.picture);
    return &entry.block;
}

const TextCache::Glyph& TextCache::GlyphOf(TTF_Font* font, uint32_t codepoint) {
    // A glyph that fails to render stays in the cache too, so it is not tried again for each text.
    auto [it, added] = glyphs_.try_emplace(GlyphKey{font, codepoint});
    Glyph& g = it->second;
    if (!added) return g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) g.advance = advance;
    // Drawn alone, a glyph that reaches left of its pen starts its picture there.
    g.offset = std::min(minX, 0);
    // Drawn in white because only the alpha is kept as coverage; DrawLine adds the colour, so one
    // glyph serves texts of every colour.
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!drawn) return g;
    SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? drawn : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        g.width = argb->w;
        g.height = argb->h;
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        for (int y = 0; y < g.height; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < g.width; ++x) g.coverage[size_t(y * g.width + x)] = uint8_t(row[x] >> 24);
        }
        // A converted surface is a second one and needs its own free; otherwise both names mean
        // the same surface.
        if (argb != drawn) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(drawn);
    return g;
}

// Moves the pen by the same kerning and advances as WidthOf, so the line ends where it was
// measured. It writes into block_, which Get must have sized to width × height.
void TextCache::DrawLine(TTF_Font* font, const std::string& line, int x0, int y0, int width, int height, uint32_t rgb) {
    int pen = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t cp = DecodeUtf8(line, i);
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        previous = cp;
        const Glyph& g = GlyphOf(font, cp);
        const int gx = x0 + pen + g.offset;
        // Lines may overlap with tight spacing: keep the larger coverage in one colour.
        for (int y = 0; y < g.height; ++y) {
            int ty = y0 + y;
            // Glyphs can reach outside the measured block, so rows and columns beyond it are
            // skipped rather than written out of bounds.
            if (ty < 0 || ty >= height) continue;
            uint32_t* dst = block_.data() + size_t(ty) * size_t(width);
            const uint8_t* src = g.coverage.data() + size_t(y) * size_t(g.width);
            for (int x = 0; x < g.width; ++x) {
                int tx = gx + x;
                if (tx < 0 || tx >= width || src[x] == 0) continue;
                uint32_t a = std::max<uint32_t>(src[x], dst[tx] >> 24);
                // The colour is stored in full with the coverage as alpha, not multiplied in:
                // coverage 0x80 of 0x336699 gives 0x80336699.
                dst[tx] = (a << 24) | (rgb & 0x00FFFFFFu);
            }
        }
        pen += g.advance;
    }
}

void TextCache::Sweep(int keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames at 60, an entry last used in frame 100 survives frame 160 and goes in
        // frame 161.
        if (frame_ - it->second.lastUsed > keepFrames) {
            // Taken first, because both extracting and erasing take the current element out of the
            // container.
            auto next = std::next(it);
            // A few are kept for the next texts (their GPU textures are freed, not their pixels).
            if (spare_.size() < kSpare) {
                if (it->second.block.picture.texture) FreePicture(it->second.block.picture);
                spare_.push_back(entries_.extract(it));
            } else {
                FreePicture(it->second.block.picture);
                entries_.erase(it);
            }
            it = next;
        } else {
            ++it;
        }
    }
}

}  // namespace engine

