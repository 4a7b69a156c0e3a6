#include "engine/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {

namespace {
int WidthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int LineHeight(TTF_Font* font, float spacing) {
    return std::max(1, int(std::lround(float(TTF_FontLineSkip(font)) * spacing)));
}

int BlockHeight(TTF_Font* font, const TextStyle& style, size_t lines) {
    if (lines == 0) return 0;
    return LineHeight(font, style.lineSpacing) * int(lines - 1) + TTF_FontHeight(font);
}
}  // namespace

bool TextCache::Layout(TTF_Font* font, const std::string& text, int wrapWidth, std::vector<Line>& out) {
    out.clear();
    if (!font) return false;
    size_t start = 0;
    std::string line, word, candidate;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth <= 0) {
            out.push_back({paragraph, WidthOf(font, paragraph)});
        } else {
            line.clear();
            size_t i = 0;
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                if (space == std::string::npos) space = paragraph.size();
                word = paragraph.substr(i, space - i);
                candidate = line.empty() ? word : line + " " + word;
                if (line.empty() || WidthOf(font, candidate) <= wrapWidth) {
                    line = candidate;
                } else {
                    out.push_back({line, WidthOf(font, line)});
                    line = word;
                }
                i = space + 1;
            }
            out.push_back({line, WidthOf(font, line)});
        }
        start = end + 1;
    }
    return true;
}

bool TextCache::Measure(FontLibrary& fonts, const std::string& text, const TextStyle& style, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = fonts.Get(style.bold, style.pixels);
    std::vector<Line> lines;
    if (!Layout(font, text, style.wrapWidth, lines)) return false;
    for (const Line& l : lines) width = std::max(width, l.width);
    height = text.empty() ? 0 : BlockHeight(font, style, lines.size());
    return true;
}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& entry : entries_) FreePicture(entry.second.block.picture);
    entries_.clear();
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
    Entry& entry = entries_[key_];
    entry.lastUsed = frame_;
    Layout(font, text, style.wrapWidth, lines_);
    int width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    int height = BlockHeight(font, style, lines_.size());
    if (width <= 0 || height <= 0) return &entry.block;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return &entry.block;
    SDL_memset(block->pixels, 0, size_t(block->pitch) * size_t(height));
    int lineHeight = LineHeight(font, style.lineSpacing);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.text.empty()) continue;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, l.text.c_str(), white);
        if (!drawn) continue;
        SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? drawn : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            int x0 = style.align == 1 ? (width - l.width) / 2 : (style.align == 2 ? width - l.width : 0);
            int y0 = int(i) * lineHeight;
            // Lines may overlap with tight spacing: keep the larger coverage in one colour.
            for (int y = 0; y < argb->h && y0 + y < height; ++y) {
                if (y0 + y < 0) continue;
                auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + (y0 + y) * block->pitch);
                for (int x = 0; x < argb->w && x0 + x < width; ++x) {
                    if (x0 + x < 0) continue;
                    uint32_t a = std::max(src[x] >> 24, dst[x0 + x] >> 24);
                    dst[x0 + x] = (a << 24) | (style.rgb & 0x00FFFFFFu);
                }
            }
            if (argb != drawn) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(drawn);
    }
    entry.block.width = width;
    entry.block.height = height;
    entry.block.drawn = MakePicture(renderer_, software_, block, entry.block.picture);
    return &entry.block;
}

void TextCache::Sweep(int keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            FreePicture(it->second.block.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

