// Palette.h — the colours of the house look, by use: the dark stage, panels and raised controls,
// the accents (cyan selection, amber warning, magenta, green success, red danger) and text.
#pragma once

#include "engine/core/Math.h"

namespace propbox {

struct Palette {
    static engine::Color Background() { return engine::Color::Hex("#101218"); }
    static engine::Color Panel() { return engine::Color::Hex("#1C2029"); }
    static engine::Color Raised() { return engine::Color::Hex("#272C38"); }
    static engine::Color Line() { return engine::Color::Hex("#3A4150"); }
    static engine::Color Cyan() { return engine::Color::Hex("#35E0FF"); }
    static engine::Color Amber() { return engine::Color::Hex("#FFB020"); }
    static engine::Color Magenta() { return engine::Color::Hex("#FF3D9A"); }
    static engine::Color Green() { return engine::Color::Hex("#3DDC84"); }
    static engine::Color Red() { return engine::Color::Hex("#FF4A4A"); }
    static engine::Color Text() { return engine::Color::Hex("#F2F4F8"); }
    static engine::Color SecondaryText() { return engine::Color::Hex("#A5ADBD"); }

    // The contrast of two colours as the web's accessibility rules measure it: from 1 (the
    // same) to 21 (black on white). Text wants at least kReadable against what is behind it.
    static float Contrast(engine::Color a, engine::Color b);
    static constexpr float kReadable = 4.5f;
    // The text colour for captions on `fill`: the dark stage on light accents, light text on
    // the dark panels.
    static engine::Color TextOn(engine::Color fill);
};

}  // namespace propbox
