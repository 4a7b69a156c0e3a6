/*
 * Assembles the objects that the main scene and the time bomb scene have in common, so that both
 * get the same glass, backdrop and records. Each function builds into the parent or store it is
 * given and leaves showing and wiring to the caller.
 */
#include "modes/timebomb/TimeBombPages.h"

#include "data/DataManager.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/timebomb/BombArt.h"
#include "modes/timebomb/BombPlaceTime.h"
#include "modes/timebomb/BombsAsset.h"
#include "modes/timebomb/BrokenSceneController.h"
#include "ui/UiKit.h"

namespace propbox::TimeBombPages {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

engine::Button& CrackedGlass(engine::Transform& parent, const std::string& name) {
    SceneObject& glass = UiKit::Stretched(parent, name);
    engine::Image& picture = UiKit::AddImage(glass, Color::White(), BombArt::CrackedGlass(), 0, true);
    // The glass has to cover the whole rectangle, so the picture stretches with the window's
    // shape.
    picture.preserveAspect = false;
    auto& button = glass.AddComponent<engine::Button>();
    button.targetGraphic = &picture;
    button.colors.pressedColor = Color{0.92f, 0.92f, 0.92f, 1};
    glass.AddComponent<BrokenSceneController>();
    SceneObject& hint = UiKit::Node(glass.GetTransform(), "Hint", {0.5f, 1}, {0.5f, 1}, {0, -UiKit::kTopBar - 24},
                                    {900, 110});
    // The hint panel takes no raycasts, so a tap on it reaches the glass behind.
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
    // The low order keeps the backdrop behind sprites of a higher order, such as those at 0.
    backdrop.sortingOrder = -100;
    // A little larger than the view, so a wider window still shows no edge.
    stage.GetTransform().SetLocalScale({1.25f, 1.05f, 1});
    return stage;
}

void AddRecords(DataManager& data) {
    data.assetsList.push_back(&BombsAsset::Catalogue());
    // The record is a component on the data store's own object, so it lives alongside the list
    // that refers to it.
    data.gameDatasList.push_back(&data.GetSceneObject().AddComponent<BombPlaceTime>());
}

}  // namespace propbox::TimeBombPages
