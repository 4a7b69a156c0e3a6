/*
 * Finds a font file for each weight and keeps one open SDL2_ttf handle per weight and pixel size.
 * Get clamps the size and looks in the map; on a miss it asks FontFile for a path, opens it and
 * stores the result. FontFile prefers the paths given to SetFontFiles, else the result of a lookup
 * done once per process. The library owns the handles it gives out, so they end with it.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#if PROPBOX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
#if PROPBOX_FONTCONFIG
std::string Match(const char* family, bool bold) {
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return file;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // Both substitutions must come before the match: they fill in the aliases and defaults
    // FcFontMatch expects in its pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        // The path belongs to the match, so it was copied into `file` before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

struct FontFiles {
    std::string regular, bold;
    FontFiles() {
        if (!FcInit()) return;
        regular = Match("DejaVu Sans", false);   // "DejaVu Sans"
        bold = Match("DejaVu Sans", true);       // "DejaVu Sans:bold"
        // Only the two paths are needed: release fontconfig's configuration and caches.
        FcFini();
    }
};
#else
struct FontFiles {   // only the fonts given with SetFontFiles
    std::string regular, bold;
};
#endif
}  // namespace

namespace {
#if PROPBOX_FONTCONFIG
constexpr const char* kNoFile = "fontconfig found no file";
#else
constexpr const char* kNoFile = "no font file was given";
#endif

std::string& ShippedFont(bool bold) {
    static std::string files[2];
    return files[bold ? 1 : 0];
}
}  // namespace

void FontLibrary::SetFontFiles(std::string regular, std::string bold) {
    ShippedFont(false) = std::move(regular);
    ShippedFont(true) = std::move(bold);
}

const std::string& FontLibrary::FontFile(bool bold) {
    if (!ShippedFont(bold).empty()) return ShippedFont(bold);
    // Built at the first call that finds no shipped font, then kept for the life of the process.
    static const FontFiles files;
    return bold ? files.bold : files.regular;
}

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error("Fonts: SDL2_ttf did not start ({0}); text is drawn as boxes", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
    // Comes after the fonts are closed, and balances a TTF_Init that succeeded.
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixels) {
    if (!ready_) return nullptr;
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_pair(bold, pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& file = FontFile(bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    if (!font && !reported_[bold]) {
        reported_[bold] = true;
        Log::Error("Fonts: cannot open DejaVu Sans{0} ('{1}': {2}); text is drawn as boxes",
                   bold ? " Bold" : "", file, file.empty() ? kNoFile : TTF_GetError());
    }
    // A null is stored too, so a size that failed is not opened again every frame.
    fonts_[key] = font;
    return font;
}

}  // namespace engine
