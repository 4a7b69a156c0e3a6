/*
 * Assembles UI parts and the world backdrop from UiKit nodes and BombArt sprites, and returns
 * references for the callers to wire into their own screens. Page makes the stretched root that a
 * screen component is added to, and the bar and the glass then go under whatever transform the
 * caller passes. No click handler is attached here. Siblings draw in the order they are made, so
 * the order of the calls decides what covers what.
 */
#include "modes/timebomb/TimeBombPages.h"

#include "data/DataManager.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/timebomb/BombArt.h"
#include "modes/timebomb/BombPlaceTime.h"
#include "modes/timebomb/BrokenSceneController.h"
#include "ui/UiKit.h"

namespace propbox::TimeBombPages {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

SceneObject& Page(engine::Transform& parent, const std::string& name, engine::CanvasGroup*& group) {
    SceneObject& o = UiKit::Stretched(parent, name);
    group = &o.AddComponent<engine::CanvasGroup>();
    return o;
}

engine::Button& IconButton(engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           const engine::Sprite& icon) {
    // The anchor also serves as the pivot, so position is the gap from that edge: {1, 0.5} with x
    // = -kMargin leaves kMargin free at the right.
    SceneObject& o = UiKit::Node(parent, name, anchor, anchor, position, {UiKit::kTouch, UiKit::kTouch});
    engine::Button& b = UiKit::AddButton(o, Palette::Raised());
    SceneObject& i = UiKit::Stretched(o.GetTransform(), "Icon", 30);
    UiKit::Picture(i, icon);
    return b;
}

TopBar BuildTopBar(engine::Transform& page, const std::string& titleKey) {
    SceneObject& bar = UiKit::Node(page, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, kTopBar});
    engine::Button& back = IconButton(bar.GetTransform(), "btnBack", {0, 0.5f}, {UiKit::kMargin, 0}, BombArt::Icon("back"));
    // A 700 wide title centred in the 1080 bar leaves 190 on either side for the buttons.
    SceneObject& title = UiKit::Centered(bar.GetTransform(), "Title", {0, 0}, {700, 100});
    engine::Text& text = titleKey.empty()
        ? UiKit::Label(title, "", 60, true, Palette::Text(), engine::TextAlign::MiddleCenter, false)
        : UiKit::Caption(title, titleKey, 72, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    return {&bar, &back, &text};
}

engine::Button& CrackedGlass(engine::Transform& parent, const std::string& name) {
    SceneObject& glass = UiKit::Stretched(parent, name);
    engine::Image& picture = UiKit::AddImage(glass, Color::White(), BombArt::CrackedGlass(), 0, true);
    // The glass has to cover every screen shape, so the picture is stretched rather than fitted.
    picture.preserveAspect = false;
    auto& button = glass.AddComponent<engine::Button>();
    button.targetGraphic = &picture;
    button.colors.pressedColor = Color{0.92f, 0.92f, 0.92f, 1};
    glass.AddComponent<BrokenSceneController>();
    // The hint hangs from the top edge, 24 below the space of a top bar: y = -230 - 24 = -254.
    SceneObject& hint = UiKit::Node(glass.GetTransform(), "Hint", {0.5f, 1}, {0.5f, 1}, {0, -kTopBar - 24}, {900, 110});
    // The hint's panel takes no touches, so a tap on it reaches the glass button behind.
    UiKit::Panel(hint, Color{0.06f, 0.07f, 0.09f, 0.78f}, 55).raycastTarget = false;
    SceneObject& text = UiKit::Stretched(hint.GetTransform(), "Text", 12);
    UiKit::Caption(text, "timebomb_tap_glass", 40, true, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    glass.SetActive(false);
    return button;
}

SceneObject& Stage(engine::Engine& e, engine::Transform* parent) {
    SceneObject& stage = e.CreateObject("BombStage", parent);
    auto& backdrop = stage.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = BombArt::Stage();
    backdrop.sortingOrder = -100;
    // A little larger than the view, so a wider window still shows no edge.
    stage.GetTransform().SetLocalScale({1.25f, 1.05f, 1});
    return stage;
}

void AddRecords(DataManager& data) {
    data.gameDatasList.push_back(&data.GetSceneObject().AddComponent<BombPlaceTime>());
}

}  // namespace propbox::TimeBombPages
