// Scenes.h — the app's authored scenes, registered by name and build index.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine { class Engine; }

namespace scenes {

// Launch switches that authored content reads.
struct AppFlags {
    bool noAds = false;            // the ad fronts run in their test mode
    bool fromNotification = false; // the launch was opened from a reminder
    // Where the remote configuration comes from when not the settings' source (the web page
    // fetches the file served beside it).
    std::string remoteConfigSource;
    // How a reminder that comes due is shown, when not as a desktop notification.
    std::function<void(const std::string& title, const std::string& body)> showReminder;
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
