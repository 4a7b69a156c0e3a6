// TimeBombPages.h — pieces both scenes of the time bomb build their pages from: a page with its
// canvas group, a top bar with its title and round icon buttons, the full-screen cracked
// glass, the world backdrop behind a bomb and the time bomb's records and catalogue.
#pragma once

#include <string>

#include "core/ModeModule.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace propbox::TimeBombPages {

inline constexpr float kTopBar = 230;

// A stretched page under `parent` with its canvas group.
engine::SceneObject& Page(engine::Transform& parent, const std::string& name, engine::CanvasGroup*& group);
// A square icon button on a raised panel.
engine::Button& IconButton(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 position, const engine::Sprite& icon);
struct TopBar {
    engine::SceneObject* bar;
    engine::Button* back;
    engine::Text* title;
};
// The bar along the top: back at the left and a title (a caption of `titleKey`, or a label
// the screen writes when the key is empty).
TopBar BuildTopBar(engine::Transform& page, const std::string& titleKey);
// The cracked glass over the whole screen, a button (a tap clears it) with a hint at the
// bottom; inactive until shown.
engine::Button& CrackedGlass(engine::Transform& parent, const std::string& name);
// The backdrop behind a bomb, in the world (explosions play in front of it).
engine::SceneObject& Stage(engine::Engine& e, engine::Transform* parent);
// The time bomb's record, appended to the data store's list.
void AddRecords(DataManager& data);

}  // namespace propbox::TimeBombPages
