#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/MainScene.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {
// Loads the main scene in the background and lets it appear as soon as it is ready.
class BootLoader : public engine::Component {
public:
    void Start() override { op_ = GetSceneObject().GetEngine().LoadSceneAsync(1); }
private:
    std::shared_ptr<engine::AsyncOperation> op_;
};

AppFlags g_flags;
}  // namespace

const AppFlags& Flags() { return g_flags; }

nlohmann::json ShownPages() {
    nlohmann::json out = {{"screens", nlohmann::json::array()}, {"popups", nlohmann::json::array()}};
    auto* ui = propbox::UIManager::HasInstance() ? propbox::UIManager::Instance() : nullptr;
    if (!ui) return out;
    for (auto& [name, h] : ui->dicScreens)
        if (h && h->isShowing) out["screens"].push_back(name);
    for (auto& [name, h] : ui->dicPopups)
        if (h && h->canvasGroup && h->canvasGroup->alpha > 0 && h->canvasGroup->blocksRaycasts) out["popups"].push_back(name);
    return out;
}

void RegisterAll(engine::Engine& engine, AppFlags flags) {
    g_flags = flags;
    engine.RegisterScene("LoadingScene", 0, [](engine::Scene&) {
        engine::Engine::Current().CreateObject("BootLoader").AddComponent<BootLoader>();
    });
    engine.RegisterScene(kMainScene, 1, BuildMainScene);
}

void LoadFirst(engine::Engine& engine) { engine.LoadSceneNow("LoadingScene"); }

}  // namespace scenes
