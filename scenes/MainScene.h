// MainScene.h — the main scene: the managers, the UI canvas and the camera of the app.
#pragma once

#include <vector>

namespace engine { class Scene; }

namespace scenes {

struct MainSceneContext;
using ContentPart = void (*)(MainSceneContext&);

inline constexpr const char* kMainScene = "MainScene";
void BuildMainScene(engine::Scene& scene);
// The managers, canvas and camera of the main scene with only the given content parts (for
// benchmarks and tests that want one area alone).
void BuildMainSceneWith(const std::vector<ContentPart>& parts);

}  // namespace scenes
