/*
 * Measures contrast from relative luminance and picks the caption colour with it.
 */
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace propbox {

namespace {
// Relative luminance of an sRGB colour.
float Luminance(engine::Color c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        // Undoes the sRGB curve; the weights below sum to 1, so white gives 1 and black 0.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

float Palette::Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter goes on top, so argument order does not matter: white and black give 1.05 / 0.05
    // = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color Palette::TextOn(engine::Color fill) {
    // A tie goes to the dark colour.
    return Contrast(Background(), fill) >= Contrast(Text(), fill) ? Background() : Text();
}

}  // namespace propbox
