// Gui.h — immediate-mode labels: code calls Gui::Label during a frame, and that frame is drawn
// with the labels over everything else (after the canvases and the device overlay). Nothing is
// kept from one frame to the next, so a label is drawn for as long as it is asked for. Used by
// diagnostics that must not add objects to the scenes they measure. Allocates nothing once the
// labels' texts have been seen at their longest.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Engine;

struct GuiLabel {
    Rect rect;                // screen pixels, origin at the top-left corner, y downwards
    std::string text;
    int fontSize = 16;        // pixels
    Color color{1, 1, 1, 1};
    TextAlign anchor = TextAlign::UpperLeft;
    Color backing{0, 0, 0, 0};   // a panel behind the text (a few pixels around it), if not clear
};

class Gui {
public:
    // Queues a label for the current frame of the current engine.
    static void Label(const Rect& rect, std::string_view text, int fontSize, Color color,
                      TextAlign anchor = TextAlign::UpperLeft, Color backing = {0, 0, 0, 0});
    // The labels queued during the engine's current frame (none when it queued none).
    static std::span<const GuiLabel> Labels(const Engine& engine);
};

}  // namespace engine
