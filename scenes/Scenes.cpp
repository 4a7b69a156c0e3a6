#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/MinesweeperScene.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {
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
    engine.RegisterScene(kLoadingScene, 0, BuildLoadingScene);
    engine.RegisterScene(kMainScene, 1, BuildMainScene);
    engine.RegisterScene(kMinesweeperScene, kMinesweeperBuildIndex, BuildMinesweeperScene);
}

void LoadFirst(engine::Engine& engine) { engine.LoadSceneNow(kLoadingScene); }

}  // namespace scenes
