/*
 * Builds interface elements in layers, with small calls composed into larger ones. Child creates
 * the object, Element or Stretch sets its rectangle, and the drawing calls add components to it.
 * Buttons, the top bar and the scroll views are assembled from those pieces. The calls return
 * references or pointers to what they made, so a caller can adjust it afterwards. Placing comes
 * before decorating where a builder reads the size, as AddIconButton does. Card and switch
 * pictures are generated from SVG text once and then shared.
 */
#include "ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "audio/AudioManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "ui/LocalizedText.h"
#include "ui/PropIcons.h"

namespace propbox::UiKit {

using engine::Vector2;

engine::SceneObject& Child(engine::Transform& parent, const std::string& name) {
    return parent.GetSceneObject().GetEngine().CreateUIObject(name, &parent);
}

// The size is added to the span between the anchors. With both anchors at one point it is the
// element's real size; with anchors (0, 1) and (1, 1), a width of 0 means as wide as the parent.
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

engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float left, float bottom,
                               float right, float top) {
    engine::SceneObject& o = Child(parent, name);
    Stretch(o, left, bottom, right, top);
    return o;
}

engine::SceneObject& Centered(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// The anchor doubles as the pivot, so a corner is placed by its own corner: anchor (1, 1) with
// position (-48, -48) puts the top right corner 48 units in from the parent's top right.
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
    // Offsets run from the anchors with y pointing up, so the right and top insets are negated to
    // point inwards. An inset of 30 all round gives (30, 30) and (-30, -30), which leaves 80×80
    // inside a 140×140 parent.
    rt.SetOffsetMin({left, bottom});
    rt.SetOffsetMax({-right, -top});
    return rt;
}

engine::SceneObject& Page(engine::Transform& pages, const std::string& name, engine::CanvasGroup*& group) {
    engine::SceneObject& o = Stretched(pages, name);
    group = &o.AddComponent<engine::CanvasGroup>();
    return o;
}

engine::Image& Panel(engine::SceneObject& o, engine::Color color, float radius) {
    // An image already on the object is reused, so a second call restyles the same panel.
    // IconButton relies on this to change the radius after AddButton has made the background.
    auto* img = o.GetComponent<engine::Image>();
    if (!img) img = &o.AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return *img;
}

engine::Sprite CardSprite(const std::string& name, engine::Color top, engine::Color bottom) {
    // The name alone is the key: the colours count on the first call for a name and are ignored
    // after that. A card with different shading needs a name of its own.
    static std::map<std::string, engine::Sprite> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto hex = [](engine::Color c) {
        // Clamping keeps an out-of-range channel within two hex digits. For example, 0.5 becomes
        // 127.5, rounds to 128 and prints as 80. Alpha is not written.
        auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Exactly enough for the hash sign, six hex digits and the terminating zero.
        char out[8];
        std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
        return std::string(out);
    };
    // The raw strings need the SVG delimiter because the text holds a closing bracket followed by
    // a quote, in url(#f)", which would end a plain raw string early.
    const std::string svg = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 340">)SVG"
                            R"SVG(<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">)SVG"
                            R"SVG(<stop offset="0%" stop-color=")SVG" + hex(top) +
                            R"SVG("/><stop offset="100%" stop-color=")SVG" + hex(bottom) +
                            R"SVG("/></linearGradient></defs>)SVG"
                            R"SVG(<rect x="0" y="0" width="300" height="340" rx="28" fill="url(#f)"/>)SVG"
                            R"SVG(<rect x="14" y="6" width="272" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.18"/></svg>)SVG";
    engine::Sprite s = engine::MakeSvgSprite(name, svg, 300, 340);
    made[name] = s;
    return s;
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
    // Reads the image's own sprite because the parameter was moved from two lines above. Without a
    // sprite the aspect flag stays off and the plain colour fills the rectangle.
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
    // The label starts empty and Bind supplies its text. An empty key leaves an unbound label that
    // the caller can write to.
    engine::Text& t = Label(o, "", size, bold, color, align, wrap);
    if (!key.empty()) LocalizedText::Bind(t, key);
    return t;
}

engine::Text& StretchedCaption(engine::Transform& parent, const std::string& name, const std::string& key, int size,
                               bool bold, engine::Color color, engine::TextAlign align) {
    return Caption(Stretched(parent, name), key, size, bold, color, align);
}

engine::Button& AddButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey, int captionSize,
                          std::optional<engine::Color> captionColor) {
    engine::Image& bg = Panel(o, fill);
    auto& b = o.AddComponent<engine::Button>();
    // The background is the button's target graphic, so the press tint falls on the panel and not
    // on the caption.
    b.targetGraphic = &bg;
    if (!captionKey.empty())
        StretchedCaption(o.GetTransform(), "Caption", captionKey, captionSize, true, captionColor.value_or(Palette::TextOn(fill)));
    return b;
}

engine::Button& AddIconButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey,
                              const engine::Sprite& icon, int captionSize) {
    engine::Image& bg = Panel(o, fill);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &bg;
    // The height is taken from the size delta, so the object must already be placed at a single
    // anchor height with its real size. A stretched one would report its insets instead.
    const Vector2 size = o.GetRectTransform()->SizeDelta();
    // Leaves 20 units above and below the icon, up to a limit of 110: a button 140 high gets an
    // icon of 100, and from 150 upwards it stays at 110.
    const float iconSize = std::min(size.y - 40, 110.0f);
    if (icon) {
        const bool alone = captionKey.empty();
        // With a caption, the icon's centre sits half its width past a margin of 30. An icon of
        // 100 is centred at 80 and spans 30 to 130.
        engine::SceneObject& i = Node(o.GetTransform(), "Icon", {alone ? 0.5f : 0.0f, 0.5f}, {0.5f, 0.5f},
                                      {alone ? 0.0f : 30 + iconSize / 2, 0}, {iconSize, iconSize});
        Picture(i, icon);
    }
    if (!captionKey.empty()) {
        // The caption starts 10 units after the icon's right edge, at 140 for an icon of 100.
        // Without an icon it gets the same 24 as the right side.
        const float left = icon ? 40 + iconSize : 24;
        engine::SceneObject& t = Stretched(o.GetTransform(), "Label");
        Stretch(t, left, 0, 24, 0);
        // One line that shrinks to fit: a button's caption never breaks ("Stun guns").
        Caption(t, captionKey, captionSize, true, Palette::TextOn(fill), engine::TextAlign::MiddleCenter, false);
    }
    return button;
}

void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}

// Adds a listener and leaves earlier ones in place, so calling it twice on one button plays the
// sound twice per click. An empty handler still gives the click sound.
void OnClick(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    button->onClick.AddListener([handler = std::move(handler)] {
        Click();
        if (handler) handler();
    });
}

engine::Button& IconButton(engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           const engine::Sprite& icon, const IconButtonOptions& options) {
    engine::SceneObject& o = Node(parent, name, anchor, anchor, position, {kTouch, kTouch});
    engine::Button& b = AddButton(o, Palette::Raised());
    // AddButton has already made the panel with the default radius; this second call changes the
    // radius on that same image.
    Panel(o, Palette::Raised(), options.radius);
    engine::SceneObject& i = Stretched(o.GetTransform(), "Icon", options.inset);
    engine::Image& picture = Picture(i, icon);
    // The pointer is written through when the caller supplied one, so it has to stay valid during
    // this call but not afterwards.
    if (options.icon) *options.icon = &picture;
    return b;
}

namespace {
// Both pictures are function statics, made on the first call and shared by the switches. The knob
// centres, 150 and 50 on a track 200 wide, mirror each other.
engine::Sprite SwitchSprite(bool on) {
    static const engine::Sprite onSprite = engine::MakeSvgSprite("switch_on", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
<rect x="0" y="0" width="200" height="100" rx="50" fill="#35E0FF"/><circle cx="150" cy="50" r="38" fill="#F2F4F8"/></svg>)SVG", 200, 100);
    static const engine::Sprite offSprite = engine::MakeSvgSprite("switch_off", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
<rect x="0" y="0" width="200" height="100" rx="50" fill="#3A4150"/><circle cx="50" cy="50" r="38" fill="#A5ADBD"/></svg>)SVG", 200, 100);
    return on ? onSprite : offSprite;
}
}  // namespace

engine::Toggle& Switch(engine::SceneObject& o) {
    auto& track = o.AddComponent<engine::Image>();
    // The off picture stays in place as the track. The on picture has the same outline and lies
    // over it, so turning the switch on covers the grey track completely.
    track.sprite = SwitchSprite(false);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &track;
    engine::SceneObject& on = Stretched(o.GetTransform(), "On");
    auto& onImg = on.AddComponent<engine::Image>();
    onImg.sprite = SwitchSprite(true);
    // The overlay lets the pointer through, so presses land on the track beneath it.
    onImg.raycastTarget = false;
    toggle.graphic = &onImg;
    return toggle;
}

TopBar BuildTopBar(engine::Transform& page, const std::string& titleKey, const engine::Sprite& backIcon) {
    // Anchor and pivot are both at the top centre, so the bar hangs down from the page's top edge.
    engine::SceneObject& bar = Node(page, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    engine::Button& back = IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {kMargin, 0},
                                      backIcon ? backIcon : PropIconSprite(PropIcon::Back, 80));
    // A width of 700 in a bar of 1080 leaves 190 on each side. The back button ends at 48 + 140 =
    // 188, so the title's box just clears it.
    engine::SceneObject& title = Centered(bar.GetTransform(), "Title", {0, 0}, {700, 100});
    engine::Text& text = titleKey.empty()
        ? Label(title, "", 60, true, Palette::Text(), engine::TextAlign::MiddleCenter, false)
        : Caption(title, titleKey, 72, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    return {&bar, &back, &text};
}

ScrollView VerticalScroll(engine::Transform& parent, const std::string& name, const std::string& contentName, float left,
                          float bottom, float right, float top) {
    engine::SceneObject& view = Child(parent, name);
    Stretch(view, left, bottom, right, top);
    AddImage(view, engine::Color::Clear(), nullptr, 0, true);   // drags anywhere in the view scroll it
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    engine::SceneObject& content = Child(view.GetTransform(), contentName);
    engine::RectTransform& crt = *content.GetRectTransform();
    // Anchored along the view's top edge with its pivot there too, so added height extends
    // downwards. The height starts at 0, and the caller has to set it or add a fitter, as
    // GridScroll does.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    scroll.content = &crt;
    scroll.viewport = view.GetRectTransform();
    return {&view, &scroll, &crt};
}

GridScrollView GridScroll(engine::Transform& parent, const std::string& name, const std::string& contentName,
                          Vector2 cell, int columns, float left, float bottom, float right, float top) {
    const ScrollView v = VerticalScroll(parent, name, contentName, left, bottom, right, top);
    engine::SceneObject& content = v.content->GetSceneObject();
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {24, 24};
    // The column count is fixed whatever the view's width, so the cells must fit: 3 columns of 300
    // take 3 × 300 + 2 × 24 = 948 units, plus any padding.
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::TextAlign::UpperCenter;
    // Takes the content's height from the grid's rows, replacing the 0 that VerticalScroll left.
    // The width still follows the view through the anchors.
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return {v.scroll, &content.GetTransform(), &grid};
}

}  // namespace propbox::UiKit
