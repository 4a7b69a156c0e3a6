// MineUiKit.h — small builders for the minesweeper's authored UI: placed rectangles, panels,
// labels and buttons in reference canvas units (1080 × 1920), styled after the house look.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace propbox {

struct MineUiKit {
    // An element anchored at `anchor` of its parent (0–1), its `pivot` at `pos` from there.
    static engine::SceneObject& Node(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                                     engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size);
    // An element filling its parent, inset by `inset` on every side.
    static engine::SceneObject& Fill(const std::string& name, engine::Transform& parent, float inset = 0);
    static engine::Image& Panel(engine::SceneObject& o, engine::Color color, float radius = 28);
    static engine::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, bool catchesPointer = false);
    static engine::Text& Label(engine::SceneObject& o, const std::string& text, int size, bool bold,
                               engine::Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A label in the selected language: the string of `key`, kept up to date.
    static engine::Text& Caption(engine::SceneObject& o, const std::string& key, int size, bool bold,
                                 engine::Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A rounded button with an optional icon at its left (or centre without a caption) and the
    // caption of `captionKey` in the selected language.
    static engine::Button& MakeButton(engine::SceneObject& o, engine::Color color, const std::string& captionKey,
                                      const engine::Sprite& icon = nullptr, int textSize = 48);
};

}  // namespace propbox
