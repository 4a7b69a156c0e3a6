// Scenes.h — the app's authored scenes, registered by name and build index.
#pragma once

#include <nlohmann/json.hpp>

namespace engine { class Engine; }

namespace scenes {

// Launch switches that authored content reads.
struct AppFlags {
    bool noAds = false;            // the ad fronts run in their test mode
    bool fromNotification = false; // the launch was opened from a reminder
};
const AppFlags& Flags();

// Registers the modes (once per process) and every scene: loading, main, and each mode's own.
void RegisterAll(engine::Engine& engine, AppFlags flags = {});
// Fills the mode registry from the mode folders when it is still empty.
void EnsureModes();
// Loads the scene with the lowest build index.
void LoadFirst(engine::Engine& engine);
// The screens and popups now shown, for automation dumps.
nlohmann::json ShownPages();

}  // namespace scenes
