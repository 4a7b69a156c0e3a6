/*
 * Connects the app's scenes to the engine. RegisterAll stores the launch flags, fills the mode
 * registry and then registers the loading scene, the main scene and a wrapped builder for each
 * mode scene; it has to run before LoadFirst, which loads by name. Flags and ShownPages only read
 * state, the latter from the UIManager if one is alive.
 */
#include "scenes/Scenes.h"

#include "core/GameAssets.h"
#include "core/ModeModule.h"
#include "engine/core/Engine.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/SceneScaffold.h"
#include "ui/UIManager.h"

namespace scenes {

// Made by the build from the folders under modes/.
void RegisterModes(propbox::ModeRegistry& registry);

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
    // A popup counts only while it is both visible and taking input: one at alpha 0.5 that no
    // longer blocks raycasts is left out.
    for (auto& [name, h] : ui->dicPopups)
        if (h && h->canvasGroup && h->canvasGroup->alpha > 0 && h->canvasGroup->blocksRaycasts) out["popups"].push_back(name);
    return out;
}

void EnsureModes() {
    propbox::ModeRegistry& registry = propbox::ModeRegistry::Get();
    // A filled registry is left alone, so repeated calls add nothing. The app's own names and
    // indices 0 and 1 are reserved before the modes register theirs.
    if (!registry.Empty()) return;
    registry.ReserveScene(kLoadingScene, 0);
    registry.ReserveScene(kMainScene, 1);
    RegisterModes(registry);
}

void RegisterAll(engine::Engine& engine, AppFlags flags) {
    g_flags = flags;
    EnsureModes();
    engine.RegisterScene(kLoadingScene, 0, BuildLoadingScene);
    engine.RegisterScene(kMainScene, 1, BuildMainScene);
    // The lambda runs when the scene loads, long after this loop, so it captures the builder and
    // the sound files by value and asks for the current engine then.
    for (const propbox::ModeModule& m : propbox::ModeRegistry::Get().Modules())
        for (const propbox::ModeScene& s : m.scenes)
            engine.RegisterScene(s.name, s.buildIndex, [build = s.build, files = m.soundFiles](engine::Scene&) {
                propbox::GameAssets::Get().OpenSounds(files);   // the mode opens: its sounds are made
                BuildModeScene(engine::Engine::Current(), build);
            });
}

void LoadFirst(engine::Engine& engine) { engine.LoadSceneNow(kLoadingScene); }

}  // namespace scenes
