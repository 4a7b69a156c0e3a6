// LoadingScene.h — the scene the app starts in (build index 0): the progress bar and rotating
// captions while the main scene loads; it also builds the kept services.
#pragma once

namespace engine { class Scene; }

namespace scenes {

inline constexpr const char* kLoadingScene = "LoadingScene";
void BuildLoadingScene(engine::Scene& scene);

}  // namespace scenes
