// WebMain.cpp — the entry point of the web build. The page (engine/web/page/app.js) has mounted the
// browser's persistent storage at /data, put the assets at /assets and the fonts at /fonts,
// and passes the options as a command line. With a script the frames run headless at a fixed
// step, exactly as the desktop's --headless --script, and the page collects the files the
// script wrote; otherwise the page's animation frames drive the app in the canvas.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRun.h"
#include "app/Options.h"
#include "core/Diagnostics.h"
#include "data/AssetFiles.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/web/WebAudioDevice.h"
#include "engine/web/WebBackend.h"
#include "engine/web/WebDevices.h"
#include "scenes/Scenes.h"

EM_JS(void, propbox_js_script_done, (int status, const char* error), {
    Module.propbox.scriptDone(status, UTF8ToString(error));
});
EM_JS(void, propbox_js_started, (int live), { Module.propbox.started(!!live); });
EM_JS(void, propbox_js_ended, (int status), { Module.propbox.ended(status); });
EM_JS(int, propbox_js_live_after_script, (), { return Module.propbox.liveAfterScript() ? 1 : 0; });
EM_JS(char*, propbox_js_remote_config_url, (), {
    var url = Module.propbox.remoteConfigUrl() || "";
    var size = lengthBytesUTF8(url) + 1;
    var out = _malloc(size);
    stringToUTF8(url, out, size);
    return out;
});
EM_JS(void, propbox_js_notify, (const char* title, const char* body), {
    Module.propbox.notify(UTF8ToString(title), UTF8ToString(body));
});

namespace {

// Everything the app holds lives here: the page's loop outlives main().
struct WebApp {
    std::optional<engine::FolderLock> lock;
    std::unique_ptr<engine::Engine> engine;
    engine::WebBackend window;
};
WebApp* g_app = nullptr;

void Frame() {
    engine::Engine& e = *g_app->engine;
    if (!g_app->window.FrameWanted(e)) return;   // nothing moves: this animation frame is skipped
    const double start = emscripten_get_now();
    g_app->window.PumpEvents(e);
    if (e.Paused()) return;   // a hidden page: the browser sends no frames anyway
    e.Frame(g_app->window.NextDelta(e));
    g_app->window.EndFrame(e);
    g_app->window.NoteFrameWork(emscripten_get_now() - start);
    if (!e.QuitRequested()) return;
    emscripten_cancel_main_loop();
    e.Quit();
    e.SetRenderCallback(nullptr);
    engine::AudioSystem::SetDevice(nullptr);
    propbox_js_ended(0);
}

void StartLive() {
    engine::Engine& e = *g_app->engine;
    g_app->window.Open(e);
    if (auto device = std::make_unique<engine::WebAudioDevice>(); device->Open(engine::AudioSystem::GetMixer()))
        engine::AudioSystem::SetDevice(std::move(device));
    e.SetRenderCallback([] { g_app->window.Render(*g_app->engine); });
    propbox_js_started(1);
    emscripten_set_main_loop(Frame, 0, 0);
}

std::string RemoteConfigUrl() {
    char* url = propbox_js_remote_config_url();
    std::string out = url ? url : "";
    std::free(url);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "propbox: %s\n", error.c_str());
        propbox_js_ended(2);
        return 2;
    }
    engine::Log::SetVerbose(options->verbose);
    propbox::AssetFiles::SetRoot("/assets");
    engine::FontLibrary::SetFontFiles("/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf");

    std::vector<engine::ScriptCommand> script;
    if (!options->script.empty() && !app::LoadScript(options->script, script)) {
        propbox_js_script_done(2, "the script could not be read");
        return 2;
    }
    g_app = new WebApp;
    bool readOnly = false;
    if (!app::OpenDataFolder(engine::ResolveDataFolder(options->dataDir), g_app->lock, readOnly)) {
        propbox_js_ended(1);
        return 1;
    }
    engine::EngineConfig config;
    config.dataFolder = options->dataDir;
    config.dataReadOnly = readOnly;
    if (options->seed) config.seed = *options->seed;
    g_app->engine = std::make_unique<engine::Engine>(config);
    engine::Engine& e = *g_app->engine;
    engine::UseWebDevices(options->offline);
    scenes::AppFlags flags;
    flags.noAds = options->noAds;
    flags.fromNotification = options->fromNotification;
    flags.remoteConfigSource = RemoteConfigUrl();
    flags.showReminder = [](const std::string& title, const std::string& body) {
        propbox_js_notify(title.c_str(), body.c_str());
    };
    scenes::RegisterAll(e, flags);
    propbox::Diagnostics::Install(e, options->fps, options->stats);
    scenes::LoadFirst(e);

    if (script.empty()) {
        StartLive();
        return 0;
    }
    // As the desktop's headless run: a fixed step, frames drawn only for screenshots.
    const bool thenLive = propbox_js_live_after_script() != 0;
    int status = 0;
    {
        engine::HeadlessBackend headless;
        engine::SoftwareRenderer screen;
        headless.AttachRenderer(&screen);
        propbox_js_started(0);
        status = app::RunScript(e, headless, script,
                                [&](const std::string& f) { return headless.SaveScreenshot(e, f); }, thenLive);
        e.SetRenderCallback(nullptr);
    }
    const bool quit = e.QuitRequested();
    propbox_js_script_done(status, status == 0 ? "" : "see the log");
    if (thenLive && status == 0 && !quit) StartLive();
    return status;
}
