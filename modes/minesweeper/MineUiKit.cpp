/*
 * Assembles minesweeper UI pieces by creating a rectangle through Widgets and adding image, text
 * or button components to it. Node and Fill make bare rectangles, while Panel, Picture and Label
 * each put one graphic on an object the caller supplies. Caption is a Label tied to a string key,
 * and MakeButton combines the other builders into a finished button. Every builder returns a
 * reference to what it added, so callers can adjust it afterwards.
 */
#include "modes/minesweeper/MineUiKit.h"

#include <algorithm>

#include "modes/minesweeper/MinesweeperArt.h"
#include "services/LocalizedText.h"
#include "services/Widgets.h"

namespace propbox {

engine::SceneObject& MineUiKit::Node(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                                     engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size) {
    return Widgets::Element(parent, name, anchor, anchor, pos, size, pivot);
}

engine::SceneObject& MineUiKit::Fill(const std::string& name, engine::Transform& parent, float inset) {
    return Widgets::Stretched(parent, name, inset);
}

engine::Image& MineUiKit::Panel(engine::SceneObject& o, engine::Color color, float radius) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.cornerRadius = radius;
    return img;
}

engine::Image& MineUiKit::Picture(engine::SceneObject& o, const engine::Sprite& sprite, bool catchesPointer) {
    auto& img = o.AddComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    img.raycastTarget = catchesPointer;
    return img;
}

engine::Text& MineUiKit::Label(engine::SceneObject& o, const std::string& text, int size, bool bold,
                               engine::Color color, engine::TextAlign align) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = align;
    return t;
}

engine::Text& MineUiKit::Caption(engine::SceneObject& o, const std::string& key, int size, bool bold,
                                 engine::Color color, engine::TextAlign align) {
    // Starts empty because the binding, not the caller, supplies the text.
    engine::Text& t = Label(o, "", size, bold, color, align);
    LocalizedText::Bind(t, key);
    return t;
}

engine::Button& MineUiKit::MakeButton(engine::SceneObject& o, engine::Color color, const std::string& captionKey,
                                      const engine::Sprite& icon, int textSize) {
    engine::Image& bg = Panel(o, color);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    // SizeDelta equals the real size only while both anchors coincide, as Node sets them; a
    // stretched object would give a wrong icon size. A height of 140 gives min(100, 110) = 100,
    // and 170 gives the cap of 110.
    const engine::Vector2 size = o.GetRectTransform()->SizeDelta();
    const float iconSize = std::min(size.y - 40, 110.0f);
    if (icon) {
        const bool alone = captionKey.empty();
        engine::SceneObject& i = Node("Icon", o.GetTransform(), {alone ? 0.5f : 0.0f, 0.5f}, {0.5f, 0.5f},
                                      {alone ? 0.0f : 30 + iconSize / 2, 0}, {iconSize, iconSize});
        Picture(i, icon);
    }
    if (!captionKey.empty()) {
        // Leaves 10 units after the icon: at size 100 the icon spans 30 to 130 and the label
        // starts at 140.
        const float left = icon ? 40 + iconSize : 24;
        engine::SceneObject& t = Fill("Label", o.GetTransform());
        t.GetRectTransform()->SetOffsetMin({left, 0});
        t.GetRectTransform()->SetOffsetMax({-24, 0});
        Caption(t, captionKey, textSize, true, MinesweeperArt::Text());
    }
    return button;
}

}  // namespace propbox
