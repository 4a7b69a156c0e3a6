// main.cpp — parses the command line, registers the scenes and runs the frame loop on the
// chosen backend: a window through SDL2, or headless with a fixed step and off-screen drawing.
// A script, when given, drives the frames; its result is the exit status.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AllocationCount.h"
#include "app/AppRun.h"
#include "app/Options.h"
#include "core/Diagnostics.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Store.h"
#include "engine/devices/Devices.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/audio/FileAudioDevice.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "scenes/Scenes.h"

namespace {
// The window's size as the user last left it (points), for the next start.
constexpr const char* kWindowWidthKey = "windowWidth";
constexpr const char* kWindowHeightKey = "windowHeight";

// The run's sound into a WAV file, the frame clock pulling the mixer (no sound card plays it).
void RecordToFile(const std::string& path) {
    auto file = std::make_unique<engine::FileAudioDevice>(path);
    if (file->Open(engine::AudioSystem::GetMixer())) engine::AudioSystem::SetDevice(std::move(file));
}

}  // namespace

int main(int argc, char** argv) {
    app::CountSdlAllocations();
    engine::Profiler::SetAllocationCounter(app::HeapAllocations);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "propbox: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    std::vector<engine::ScriptCommand> script;
    if (!options->script.empty() && !app::LoadScript(options->script, script)) return 2;

    engine::Log::SetVerbose(options->verbose);
    std::optional<engine::FolderLock> lock;
    bool readOnly = false;
    if (!app::OpenDataFolder(engine::ResolveDataFolder(options->dataDir), lock, readOnly)) return 1;

    engine::EngineConfig config;
    config.dataFolder = options->dataDir;
    config.dataReadOnly = readOnly;
    if (options->seed) config.seed = *options->seed;
    engine::Engine engine(config);
    engine::Devices::UseDesktop(options->denyCamera, options->offline);
    scenes::AppFlags flags;
    flags.noAds = options->noAds;
    flags.fromNotification = options->fromNotification;
    scenes::RegisterAll(engine, flags);
    propbox::Diagnostics::Install(engine, options->fps, options->stats);

    long frames = options->frames ? *options->frames : -1;
    if (!options->headless) {
        // As large as fits the screen in portrait, or the size the user gave it last time.
        engine::SdlBackendConfig windowConfig;
        windowConfig.width = engine.Prefs().GetInt(kWindowWidthKey, 0);
        windowConfig.height = engine.Prefs().GetInt(kWindowHeightKey, 0);
        if (options->renderer == "software") windowConfig.renderer = engine::RendererChoice::Software;
        else if (options->renderer == "gpu") windowConfig.renderer = engine::RendererChoice::Gpu;
        engine::SdlBackend window(windowConfig);
        if (!window.Open(engine)) {
            std::fprintf(stderr, "propbox: no window could be opened; run with --headless --frames N\n");
            return 1;
        }
        auto device = std::make_unique<engine::SdlAudioDevice>();
        if (device->Open(engine::AudioSystem::GetMixer())) {
            if (!options->audioOut.empty()) device->RecordTo(options->audioOut);
            engine::AudioSystem::SetDevice(std::move(device));
        } else if (!options->audioOut.empty()) {
            RecordToFile(options->audioOut);   // no sound card: the frame clock pulls the mixer
        }
        scenes::LoadFirst(engine);
        int status = 0;
        if (!options->script.empty())
            status = app::RunScript(engine, window, script, [&](const std::string& f) { return window.SaveScreenshot(engine, f); });
        else
            engine::RunLoop(engine, window, frames);
        if (const engine::WindowSize size = window.UserSize(); size.width > 0 && size.height > 0) {
            engine.Prefs().SetInt(kWindowWidthKey, size.width);
            engine.Prefs().SetInt(kWindowHeightKey, size.height);
            engine.Prefs().Save();
        }
        engine::AudioSystem::SetDevice(nullptr);
        return status;
    }
    engine::HeadlessBackend backend;
    if (!options->audioOut.empty()) RecordToFile(options->audioOut);
    scenes::LoadFirst(engine);
    int status = 0;
    // Frames are drawn off screen so a script can take screenshots at any point: only for a
    // screenshot, unless the render figures are shown, which need every frame drawn to be real.
    engine::SoftwareRenderer screen;
    if (!options->script.empty() || options->stats)
        backend.AttachRenderer(&screen, options->stats ? engine::HeadlessDrawing::EveryFrame : engine::HeadlessDrawing::OnDemand);
    if (!options->script.empty())
        status = app::RunScript(engine, backend, script, [&](const std::string& f) { return backend.SaveScreenshot(engine, f); });
    else
        engine::RunLoop(engine, backend, frames);
    engine::AudioSystem::SetDevice(nullptr);   // a recording gets its sizes written
    return status;
}
