#include "ui/UiKit.h"

#include <algorithm>

#include "ui/LocalizedText.h"

namespace propbox::UiKit {

using engine::Vector2;

engine::SceneObject& Child(engine::Transform& parent, const std::string& name) {
    return parent.GetSceneObject().GetEngine().CreateUIObject(name, &parent);
}

engine::SceneObject& Element(engine::Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 position, Vector2 size, Vector2 pivot) {
    engine::SceneObject& o = Child(parent, name);
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

engine::SceneObject& Node(engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                          Vector2 position, Vector2 size) {
    return Element(parent, name, anchor, anchor, position, size, pivot);
}

engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float inset) {
    engine::SceneObject& o = Child(parent, name);
    Stretch(o, inset, inset, inset, inset);
    return o;
}

engine::SceneObject& Centered(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::RectTransform& Place(engine::SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform& Stretch(engine::SceneObject& o, float left, float bottom, float right, float top) {
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetOffsetMin({left, bottom});
    rt.SetOffsetMax({-right, -top});
    return rt;
}

engine::Image& Panel(engine::SceneObject& o, engine::Color color, float radius) {
    auto* img = o.GetComponent<engine::Image>();
    if (!img) img = &o.AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return *img;
}

engine::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, bool catchesPointer) {
    auto& img = o.AddComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    img.raycastTarget = catchesPointer;
    return img;
}

engine::Image& AddImage(engine::SceneObject& o, engine::Color color, engine::Sprite sprite, float radius,
                        bool catchesPointer) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    img.cornerRadius = radius;
    img.preserveAspect = img.sprite != nullptr;
    img.raycastTarget = catchesPointer;
    return img;
}

engine::Text& Label(engine::SceneObject& o, const std::string& text, int size, bool bold, engine::Color color,
                    engine::TextAlign align, bool wrap) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = align;
    t.wrap = wrap;
    return t;
}

engine::Text& Caption(engine::SceneObject& o, const std::string& key, int size, bool bold, engine::Color color,
                      engine::TextAlign align, bool wrap) {
    engine::Text& t = Label(o, "", size, bold, color, align, wrap);
    if (!key.empty()) LocalizedText::Bind(t, key);
    return t;
}

engine::Text& StretchedCaption(engine::Transform& parent, const std::string& name, const std::string& key, int size,
                               bool bold, engine::Color color, engine::TextAlign align) {
    return Caption(Stretched(parent, name), key, size, bold, color, align);
}

engine::Button& AddButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey, int captionSize,
                          engine::Color captionColor) {
    engine::Image& bg = Panel(o, fill);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    if (!captionKey.empty()) StretchedCaption(o.GetTransform(), "Caption", captionKey, captionSize, true, captionColor);
    return b;
}

engine::Button& AddIconButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey,
                              const engine::Sprite& icon, int captionSize) {
    engine::Image& bg = Panel(o, fill);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    const Vector2 size = o.GetRectTransform()->SizeDelta();
    const float iconSize = std::min(size.y - 40, 110.0f);
    if (icon) {
        const bool alone = captionKey.empty();
        engine::SceneObject& i = Node(o.GetTransform(), "Icon", {alone ? 0.5f : 0.0f, 0.5f}, {0.5f, 0.5f},
                                      {alone ? 0.0f : 30 + iconSize / 2, 0}, {iconSize, iconSize});
        Picture(i, icon);
    }
    if (!captionKey.empty()) {
        const float left = icon ? 40 + iconSize : 24;
        engine::SceneObject& t = Stretched(o.GetTransform(), "Label");
        Stretch(t, left, 0, 24, 0);
        Caption(t, captionKey, captionSize, true, Palette::Text());
    }
    return button;
}

}  // namespace propbox::UiKit
