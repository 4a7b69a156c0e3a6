// Soak.h — the whole app driven as a restless user would: from the loading scene on, taps
// anywhere, drags, shakes, the back key, pause and resume and the ads' own controls (close,
// call to action, the banner's creative), waits of 0.05–1 s, all from a seed, with the frames
// drawn by the software renderer. Collects the error lines of our own wiring and reports the
// peak of the renderer's picture memory and of the process's resident memory. A watchdog
// prints every thread's stack and aborts when the app stops making frames.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/devices/Devices.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "scenes/Scenes.h"
#include "tests/support/Watchdog.h"

namespace testing_support {

struct SoakPlan {
    double seconds = 60;   // of app time
    uint64_t seed = 1;
    int drawEvery = 1;     // draws one frame in this many (the last frame before a gesture always)
    // When given, runs after each frame is drawn, with the engine and the screen it was drawn on.
    std::function<void(engine::Engine&, const engine::SoftwareRenderer&)> afterDraw;
};

struct SoakResult {
    long long frames = 0;
    size_t peakTextureBytes = 0;
    double peakResidentMb = 0;              // the process's high-water mark (ru_maxrss)
    int adControlTaps = 0;                  // close controls, calls to action and creatives tapped
    std::vector<std::string> wiringErrors;  // error lines that no outside input explains
    std::vector<std::string> outsideReports;   // error lines about the disk or the machine
    std::set<std::string> seen;             // the scenes, screens and popups shown, to judge the run by
};

inline double PeakResidentMb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// Whether an error line reports the machine the soak runs on rather than a fault of ours: a
// disk that refuses a write, fonts or a sound device that are not there. Every other error
// line is ours: the soak starts on a fresh data folder of its own and the shipped catalogues,
// so a damaged or unreadable file, a catalogue fault or an "[Exception]" can only come from
// the app itself.
inline bool IsMachineReport(std::string_view line) {
    static constexpr std::string_view kMachine[] = {
        "Cannot write ", "Cannot replace ", "Cannot append to ",   // the disk (Files.h)
        "Fonts: ",                                                  // no font to draw with
        "Textures: ",                                               // out of picture memory
    };
    for (std::string_view start : kMachine)
        if (line.substr(0, start.size()) == start) return true;
    // A failing save or analytics append, logged once per cause by its retry.
    return line.find("is tried again later") != std::string_view::npos ||
           line.find("the events wait and are written when it works again") != std::string_view::npos;
}

// The ads' controls a user may press; the soak taps one of those shown now and then.
inline const std::vector<std::string>& AdControls() {
    static const std::vector<std::string> paths = {
        "HouseAdInterstitial/btnClose",   "HouseAdInterstitial/Creative/btnCallToAction",
        "HouseAdRewarded/btnClose",       "HouseAdRewarded/Creative/btnCallToAction",
        "HouseAdAppOpen/btnClose",        "HouseAdAppOpen/Creative/btnCallToAction",
        "HouseAdBanner/btnClose",         "HouseAdBanner/Creative",
    };
    return paths;
}

namespace detail {
inline void DriveApp(engine::Engine& e, const SoakPlan& plan, Watchdog& watchdog, SoakResult& out) {
    constexpr float kStep = 1.0f / 60.0f;
    engine::SoftwareRenderer screen;
    auto draw = [&] {
        screen.Draw(e);
        if (plan.afterDraw) plan.afterDraw(e, screen);
        if (const engine::Renderer* r = screen.GetRenderer())
            out.peakTextureBytes = std::max(out.peakTextureBytes, r->LastFrame().textureBytes);
    };
    auto frame = [&] {
        e.Frame(kStep);
        if (++out.frames % std::max(1, plan.drawEvery) == 0) draw();
        watchdog.Beat();
    };
    engine::ScriptHost host;
    host.step = frame;
    engine::ScriptRunner runner(e, host);
    auto note = [&] {   // what is shown, after each gesture and its wait
        if (const engine::Scene* scene = e.ActiveScene()) out.seen.insert("scene " + scene->Name());
        const nlohmann::json pages = scenes::ShownPages();
        for (const auto& kind : pages.items())
            for (const auto& page : kind.value()) out.seen.insert(page.get<std::string>());
        for (const char* ad : {"HouseAdInterstitial", "HouseAdRewarded", "HouseAdAppOpen", "HouseAdBanner"})
            if (!runner.Resolve(ad).empty()) out.seen.insert(ad);
    };

    engine::Random dice(plan.seed);
    e.Prefs().SetInt("consent", 1);   // answered on an earlier launch: the soak starts at once
    scenes::AppFlags flags;
    scenes::RegisterAll(e, flags);
    scenes::LoadFirst(e);
    engine::Input& in = e.GetInput();
    auto somewhere = [&] {
        return engine::Vector2{dice.Range(0.0f, float(e.ScreenWidth())), dice.Range(0.0f, float(e.ScreenHeight()))};
    };
    const long long last = (long long)(plan.seconds / kStep);
    while (out.frames < last && !e.QuitRequested()) {
        const int what = dice.Range(0, 100);
        if (what < 40) {   // a tap
            const engine::Vector2 at = somewhere();
            in.FeedPointerDown(at);
            frame();
            in.FeedPointerUp(at);
        } else if (what < 52) {   // a drag
            engine::Vector2 at = somewhere();
            const engine::Vector2 by{dice.Range(-300.0f, 300.0f), dice.Range(-300.0f, 300.0f)};
            in.FeedPointerDown(at);
            for (int i = 0; i < 10; ++i) {
                at = at + by * 0.1f;
                in.FeedPointerMove(at);
                frame();
            }
            in.FeedPointerUp(at);
        } else if (what < 58) {   // a shake
            for (int i = 0; i < 9; ++i) {
                in.FeedAcceleration({i % 2 ? 3.0f : -3.0f, -1, 0});
                frame();
            }
            in.FeedAcceleration({0, -1, 0});
        } else if (what < 62) {   // a zoom
            in.FeedZoom(dice.Range(0.5f, 2.0f));
        } else if (what < 65) {   // the back key, but never twice in a row on the menu: no quit
            in.FeedBackKey();
            frame();
            for (int i = 0; i < 150; ++i) frame();
        } else if (what < 67) {   // off to the background and back
            e.SetPaused(true);
            e.SetPaused(false);
        } else if (what < 70) {   // off to the background for a while, as a phone call would
            e.SetPaused(true);
            for (int i = 0; i < 30; ++i) frame();
            e.SetPaused(false);
        } else if (what < 85) {   // one of the ads' controls, when an ad shows any
            std::vector<std::string> shown;
            for (const std::string& path : AdControls())
                if (runner.Resolve(path).size() == 1) shown.push_back(path);
            if (!shown.empty()) {
                engine::ScriptCommand tap{};
                tap.op = engine::ScriptOp::TapIf;
                tap.path = shown[size_t(dice.Range(0, int(shown.size())))];
                runner.Run({tap});
                ++out.adControlTaps;
            }
        }
        const int wait = int(dice.Range(0.05f, 1.0f) / kStep);
        for (int i = 0; i < wait; ++i) frame();
        note();
    }
}
}  // namespace detail

// A soak on a data folder of its own, with an engine seeded like the gestures and devices
// that neither open a browser nor ask the host's network. The run ends as the app's does
// (quit hooks, then the engine goes), under the same watchdog; the folder goes afterwards.
inline SoakResult RunSoak(const SoakPlan& plan) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("propbox-soak-" + std::to_string(::getpid()) + "-" + std::to_string(plan.seed)))
            .string();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    engine::DeviceRecord opened;
    engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());
    engine::Devices::SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>(opened));
    SoakResult out;
    // Minutes of play log thousands of lines; the console gets none of them, the collection
    // below gets the errors.
    const bool console = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    std::mutex linesMutex;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Error) return;
        std::lock_guard<std::mutex> lock(linesMutex);
        char at[32];
        std::snprintf(at, sizeof at, "at %.1f s: ", double(out.frames) / 60.0);
        (IsMachineReport(text) ? out.outsideReports : out.wiringErrors).push_back(at + text);
    });
    {
        Watchdog watchdog("soak of seed " + std::to_string(plan.seed), 60);
        engine::EngineConfig config;
        config.seed = plan.seed;
        config.dataFolder = folder;
        engine::Engine e(config);
        detail::DriveApp(e, plan, watchdog, out);
        e.Quit();
    }
    out.peakResidentMb = PeakResidentMb();
    engine::Log::RemoveSink(sink);
    engine::Log::SetEnabled(console);
    engine::Devices::SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
    std::filesystem::remove_all(folder, ec);
    return out;
}

}  // namespace testing_support
