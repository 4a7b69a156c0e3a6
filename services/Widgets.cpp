/*
 * Builds UI objects and sets their rectangles, images and texts in one call each. Element and
 * Stretched create the objects, while Fill, AddText and AddButton add components to an object the
 * caller already has; Centered and Label combine these steps. The references returned point to
 * what was created or reused, so a caller can go on adjusting it.
 */
#include "services/Widgets.h"

#include "services/LocalizedText.h"

namespace propbox::Widgets {

using engine::Vector2;

engine::SceneObject& Element(engine::Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 position, Vector2 size, Vector2 pivot) {
    engine::SceneObject& o = parent.GetSceneObject().GetEngine().CreateUIObject(name, &parent);
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    // With both anchors at one point this is the element's size; with anchors apart it is added to
    // the span between them.
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float inset) {
    engine::SceneObject& o = parent.GetSceneObject().GetEngine().CreateUIObject(name, &parent);
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.Stretch();
    // The far corner takes the negative inset: 20 leaves the element 40 narrower and 40 lower than
    // its parent.
    rt.SetOffsetMin({inset, inset});
    rt.SetOffsetMax({-inset, -inset});
    return o;
}

engine::SceneObject& Centered(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Image& Fill(engine::SceneObject& o, engine::Color color, float radius) {
    // An image already on the object is restyled, so a second call changes the look without adding
    // another component.
    auto* img = o.GetComponent<engine::Image>();
    if (!img) img = &o.AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return *img;
}

engine::Text& AddText(engine::SceneObject& o, const std::string& textOrKey, int size, bool bold, engine::Color color,
                      engine::TextAlign align, bool localized) {
    auto& t = o.AddComponent<engine::Text>();
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = align;
    // An empty string is never bound as a key; it becomes plain empty text, for the caller to fill
    // later.
    if (localized && !textOrKey.empty()) LocalizedText::Bind(t, textOrKey);
    else t.text = textOrKey;
    return t;
}

engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& key, int size, bool bold,
                    engine::Color color, engine::TextAlign align) {
    engine::SceneObject& o = Stretched(parent, name);
    return AddText(o, key, size, bold, color, align);
}

engine::Button& AddButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey, int captionSize,
                          engine::Color captionColor) {
    engine::Image& bg = Fill(o, fill);
    auto& b = o.AddComponent<engine::Button>();
    // The button tints the same image that Fill styled, so its background must exist first.
    b.targetGraphic = &bg;
    if (!captionKey.empty()) Label(o.GetTransform(), "Caption", captionKey, captionSize, true, captionColor);
    return b;
}

}  // namespace propbox::Widgets
