#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    // The loading scene: the first scene of every launch.
    engine.RegisterScene("LoadingScene", 0, [](engine::Scene&) {});
}

void LoadFirst(engine::Engine& engine) { engine.LoadSceneNow("LoadingScene"); }

}  // namespace scenes
