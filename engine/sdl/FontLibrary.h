// FontLibrary.h — DejaVu Sans (regular and bold) found through fontconfig and opened with
// SDL2_ttf at any pixel size. A missing font is logged once; Get then returns nullptr.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    FontLibrary();    // initialises SDL2_ttf (counted, so libraries can share it)
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at `pixels` pixels (clamped to 1–512), opened on first use.
    TTF_Font* Get(bool bold, int pixels);
    // The font files: the ones set with SetFontFiles, else what fontconfig gives for
    // "DejaVu Sans" / "DejaVu Sans:bold"; empty when none.
    static const std::string& FontFile(bool bold);
    // Fonts shipped with the app (a phone has no fontconfig); call before any text is drawn.
    static void SetFontFiles(std::string regular, std::string bold);

private:
    bool ready_ = false;
    bool reported_[2] = {false, false};
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace engine
