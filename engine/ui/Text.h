// Text.h — a UI text label: UTF-8 text drawn in DejaVu Sans at a size in reference pixels,
// tinted by the graphic colour, aligned in its rectangle, wrapped at its width when asked.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Text that does not fit its rectangle is drawn smaller, down to this size (0: never), so a
    // longer translation stays inside its button instead of running over the edges.
    int minFontSize = 18;
    Text() { raycastTarget = false; }

    // The drawing size chosen for the last text, size and box (kept by the renderer).
    struct FitMemo {
        std::string text;
        int pixels = 0, boxWidth = 0, boxHeight = 0, wrapWidth = 0, minPixels = 0;
        bool bold = false;
        int fitted = 0;
    };
    mutable FitMemo fitMemo;
};

}  // namespace engine
