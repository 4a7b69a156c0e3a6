// Scenes.h — the app's authored scenes, registered by name and build index.
#pragma once

namespace engine { class Engine; }

namespace scenes {

void RegisterAll(engine::Engine& engine);
// Loads the scene with the lowest build index.
void LoadFirst(engine::Engine& engine);

}  // namespace scenes
