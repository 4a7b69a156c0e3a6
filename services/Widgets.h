// Widgets.h — small builders of UI elements in the app's look (panels, labels, buttons), for
// the authored pages and for overlays the services create at run time. Sizes are canvas units
// of the 1080×1920 reference; a label given a key follows the selected language.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace propbox::Widgets {

// The palette of the look guide.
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
};

inline constexpr float kRadius = 28;

// A UI element under `parent` placed by anchors, pivot, anchored position and size.
engine::SceneObject& Element(engine::Transform& parent, const std::string& name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                             engine::Vector2 pivot = {0.5f, 0.5f});
// An element that fills its parent, inset by `inset` on every side.
engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float inset = 0);
// A centred element of `size` at `position` from the parent's centre.
engine::SceneObject& Centered(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size);

// A rounded, filled rectangle on `o`.
engine::Image& Fill(engine::SceneObject& o, engine::Color color, float radius = kRadius);
// A text label on `o`: localized by `key` when `localized`, else the literal text.
engine::Text& AddText(engine::SceneObject& o, const std::string& textOrKey, int size, bool bold, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter, bool localized = true);
// A label element stretched over its parent's rectangle.
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& key, int size, bool bold,
                    engine::Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A button: a filled rectangle that tints on press, with a localized caption (none when
// `captionKey` is empty).
engine::Button& AddButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey = {},
                          int captionSize = 48, engine::Color captionColor = Palette::Text());

}  // namespace propbox::Widgets
