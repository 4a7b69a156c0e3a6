// MainScene.h — the main scene: the managers, the UI canvas and the camera of the app.
#pragma once

namespace engine { class Scene; }

namespace scenes {

inline constexpr const char* kMainScene = "MainScene";
void BuildMainScene(engine::Scene& scene);

}  // namespace scenes
