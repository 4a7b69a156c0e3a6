// MainScene.h — the main scene: the managers, the UI canvas and the camera of the app, the
// shell's pages and the main-scene part of every registered mode.
#pragma once

#include <vector>

#include "core/ModeModule.h"

namespace engine { class Scene; }

namespace scenes {

inline constexpr const char* kMainScene = "MainScene";
void BuildMainScene(engine::Scene& scene);
// The managers, canvas and camera of the main scene with only the given content parts (for
// benchmarks and tests that want one area alone).
void BuildMainSceneWith(const std::vector<propbox::ContentPart>& parts);

}  // namespace scenes
