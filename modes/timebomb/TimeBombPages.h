// TimeBombPages.h — pieces both scenes of the time bomb build their pages from: the full-screen
// cracked glass, the world backdrop behind a bomb and the time bomb's catalogue and records.
#pragma once

#include <string>

#include "core/ModeModule.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace propbox::TimeBombPages {

// The cracked glass over the whole screen, a button (a tap clears it) with a hint at the
// bottom; inactive until shown.
engine::Button& CrackedGlass(engine::Transform& parent, const std::string& name);
// The backdrop behind a bomb, in the world (explosions play in front of it).
engine::SceneObject& Stage(engine::Engine& e, engine::Transform* parent);
// The time bomb's catalogue and record, appended to the data store's lists.
void AddRecords(DataManager& data);

}  // namespace propbox::TimeBombPages
