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
    Text() { raycastTarget = false; }
};

}  // namespace engine
