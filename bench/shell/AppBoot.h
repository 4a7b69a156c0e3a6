// AppBoot.h — the app as a first launch brings it up, for the scene benchmarks: an engine over
// a fresh data folder, the desktop devices online (no offline popup), logs quiet, every scene
// registered without ads plus the benchmark's own scene (build index 9), the first scene
// loaded and the consent dialog accepted.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "scenes/Scenes.h"

namespace bench_support {

struct AppBoot {
    std::string folder;              // under the system's temporary folder
    std::string sceneName;           // the benchmark's own scene ("" for none)
    std::function<void(engine::Scene&)> buildScene;
    std::string firstScene = "MainScene";
    bool fullHdScreen = true;        // 1080 × 1920, else the engine's default window
    bool grantCamera = false;        // the torch may light
    // Runs once the scenes are registered, before the first one loads (to open a window on the
    // engine, as the app does).
    std::function<void(engine::Engine&)> beforeLoad;
};

inline std::unique_ptr<engine::Engine> BootApp(const AppBoot& boot) {
    engine::EngineConfig c;
    if (boot.fullHdScreen) {
        c.screenWidth = 1080;
        c.screenHeight = 1920;
    }
    c.dataFolder = (std::filesystem::temp_directory_path() / boot.folder).string();
    std::filesystem::remove_all(c.dataFolder);
    auto engine = std::make_unique<engine::Engine>(c);
    engine::Devices::UseDesktop(false, true);
    engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());   // online, no popup
    if (boot.grantCamera) engine::Devices::GetCamera().RequestPermission(nullptr);
    engine::Log::SetEnabled(false);
    scenes::AppFlags flags;
    flags.noAds = true;
    scenes::RegisterAll(*engine, flags);
    if (!boot.sceneName.empty()) engine->RegisterScene(boot.sceneName, 9, boot.buildScene);
    if (boot.beforeLoad) boot.beforeLoad(*engine);
    engine->LoadSceneNow(boot.firstScene);
    for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60);
    engine::Log::SetEnabled(false);   // the boot routine switches console output back on
    for (engine::Button* b : engine->FindObjectsOfType<engine::Button>())
        if (b->Name() == "btnAccept") b->Press();   // the first launch's consent dialog
    return engine;
}

}  // namespace bench_support
