// UiKit.h — builders of UI elements in the house look, for authored pages and for overlays made
// at run time: create and place elements (canvas units of the 1080×1920 reference), then give
// them panels, pictures, labels (literal text) or captions (a locale key) and buttons.
//
// Index: placing · pages · drawing · buttons and clicks · top bar · lists.
//
// Placing, one set of calls: an element is made and placed in one call, by what it holds to.
//   Node       at one point of its parent (anchor 0–1 each way), its pivot at `position` from it;
//   Centered   Node at the parent's centre, pivot centred;
//   Element    between two anchor points (a strip along an edge, a column), for the rest;
//   Stretched  over the whole parent, inset on every side or side by side.
// Place and Stretch move an element that exists already (a template's root, a cell a layout
// group made); Child makes an element that a layout group or a scroll view places.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/Palette.h"

namespace propbox::UiKit {

inline constexpr float kRadius = 28;   // corner radius of panels and buttons
inline constexpr float kMargin = 48;   // screen margin
inline constexpr float kTouch = 140;   // smallest touch target
inline constexpr float kBannerHeight = 170;   // the bottom strip the banner ad covers
inline constexpr float kTopBar = 230;         // height of a page's top bar

// ---- creating and placing -------------------------------------------------------------------

// A UI element under `parent`, not placed yet: for a layout group or a scroll view to place.
engine::SceneObject& Child(engine::Transform& parent, const std::string& name);
// A UI element placed by anchors, pivot, anchored position and size.
engine::SceneObject& Element(engine::Transform& parent, const std::string& name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                             engine::Vector2 pivot = {0.5f, 0.5f});
// An element anchored at one point of the parent (0–1 each way), its `pivot` at `position` from there.
engine::SceneObject& Node(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// An element that fills its parent, inset by `inset` on every side.
engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float inset = 0);
// An element that fills its parent, inset side by side.
engine::SceneObject& Stretched(engine::Transform& parent, const std::string& name, float left, float bottom,
                               float right, float top);
// A centred element of `size` at `position` from the parent's centre.
engine::SceneObject& Centered(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size);
// Moves `o` to one anchor point of its parent, its pivot at the same fraction of itself.
engine::RectTransform& Place(engine::SceneObject& o, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// Stretches `o` over its parent with insets.
engine::RectTransform& Stretch(engine::SceneObject& o, float left = 0, float bottom = 0, float right = 0, float top = 0);

// ---- pages ------------------------------------------------------------------------------------

// The root of a screen or popup: `name` (its class's name) stretched over `pages`, with the
// canvas group its base class fades and blocks the pointer through, handed out in `group`.
engine::SceneObject& Page(engine::Transform& pages, const std::string& name, engine::CanvasGroup*& group);

// ---- drawing ----------------------------------------------------------------------------------

// A filled rounded rectangle on `o` (its image, made when it has none); catches the pointer.
engine::Image& Panel(engine::SceneObject& o, engine::Color color, float radius = kRadius);
// A card background: a rounded rectangle shading from `top` to `bottom`, with a faint rim of
// light along its top edge (cached by name).
engine::Sprite CardSprite(const std::string& name, engine::Color top, engine::Color bottom);
// A sprite drawn with its aspect kept; catches the pointer only when asked.
engine::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, bool catchesPointer = false);
// An image of any kind: tint, optional sprite (aspect kept), corner radius, pointer catching.
engine::Image& AddImage(engine::SceneObject& o, engine::Color color, engine::Sprite sprite = nullptr, float radius = 0,
                        bool catchesPointer = false);
// A label showing `text` as it is (values the game writes: counts, clocks, names).
engine::Text& Label(engine::SceneObject& o, const std::string& text, int size, bool bold, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, bool wrap = true);
// A label in the selected language: the string of `key`, kept up to date (none for an empty key).
engine::Text& Caption(engine::SceneObject& o, const std::string& key, int size, bool bold, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter, bool wrap = true);
// A caption on a new element stretched over `parent`.
engine::Text& StretchedCaption(engine::Transform& parent, const std::string& name, const std::string& key, int size,
                               bool bold, engine::Color color,
                               engine::TextAlign align = engine::TextAlign::MiddleCenter);

// ---- buttons and clicks -----------------------------------------------------------------------

// The click sound of the app's controls (a control plays it before its action).
void Click();
// Runs `handler` at every click of `button` after the click sound; nothing when it is null.
void OnClick(engine::Button* button, std::function<void()> handler);
inline void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    OnClick(button.Get(), std::move(handler));
}

// A rounded button that tints on press, with a caption child "Caption" (none when the key is empty).
// The caption is in `captionColor`, or else in the text colour that reads on `fill`.
engine::Button& AddButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey = {},
                          int captionSize = 48, std::optional<engine::Color> captionColor = std::nullopt);
// A rounded button with an icon child "Icon" at its left (centred without a caption) and the
// caption of `captionKey` in a child "Label", in the text colour that reads on `fill`.
engine::Button& AddIconButton(engine::SceneObject& o, engine::Color fill, const std::string& captionKey,
                              const engine::Sprite& icon, int captionSize = 48);

// How an IconButton differs from the square raised one.
struct IconButtonOptions {
    float inset = 30;                  // between the button's edge and its icon
    float radius = kRadius;            // kTouch / 2 makes it round
    engine::Image** icon = nullptr;    // receives the icon's image (for a button that swaps it)
};
// A raised button of the smallest touch size with `icon` (a child "Icon") inset in it, placed
// as Node places it with its pivot at its anchor: `position` from `anchor` of the parent.
engine::Button& IconButton(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 position, const engine::Sprite& icon, const IconButtonOptions& options = {});

// An on/off switch on `o` (placed at kSwitch): a track that shows its knob at the right, in
// cyan, while on (a child "On"), and at the left, grey, while off. Starts off.
inline constexpr engine::Vector2 kSwitch{200, 100};
engine::Toggle& Switch(engine::SceneObject& o);

// ---- top bar ----------------------------------------------------------------------------------

// A page's top bar "TopBar": the back button "btnBack" at its left (showing `backIcon`, the
// kit's arrow when empty) and a centred title "Title" (the caption of `titleKey`, or an empty
// label the page fills).
struct TopBar {
    engine::SceneObject* bar = nullptr;
    engine::Button* back = nullptr;
    engine::Text* title = nullptr;
};
TopBar BuildTopBar(engine::Transform& page, const std::string& titleKey, const engine::Sprite& backIcon = nullptr);

// ---- lists ------------------------------------------------------------------------------------

// A vertical scroll view `name` inset in `parent` (left, bottom, right, top) that clips its
// content `contentName`: a strip as wide as the view, hanging from its top, that its caller
// fills (a layout group, or cells placed by code).
struct ScrollView {
    engine::SceneObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};
ScrollView VerticalScroll(engine::Transform& parent, const std::string& name, const std::string& contentName, float left,
                          float bottom, float right, float top);

// A vertical scroll view `name` inset in `parent` (left, bottom, right, top), clipping a grid of
// `columns` cells of `cell` a row, 24 apart, centred; its content `contentName` grows with its
// rows. Callers set the grid's padding.
struct GridScrollView {
    engine::ScrollRect* scroll = nullptr;
    engine::Transform* content = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
};
GridScrollView GridScroll(engine::Transform& parent, const std::string& name, const std::string& contentName,
                          engine::Vector2 cell, int columns, float left, float bottom, float right, float top);

}  // namespace propbox::UiKit
