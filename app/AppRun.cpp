/*
 * Prepares a run and drives it: a script is read and parsed, the data folder is locked, and the
 * script's commands then advance engine and backend frame by frame. Failures to load or lock go to
 * stderr and come back as false, leaving the exit status to the caller.
 */
#include "app/AppRun.h"

#include <cstdio>

#include "core/Diagnostics.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "scenes/Scenes.h"

namespace app {

namespace {
constexpr size_t kMaxScriptBytes = 1u << 20;
}  // namespace

bool LoadScript(const std::string& file, std::vector<engine::ScriptCommand>& out) {
    engine::FileRead read = engine::ReadFile(file, kMaxScriptBytes);
    if (!read) {
        std::fprintf(stderr, "propbox: the script %s %s\n", file.c_str(), read.problem.c_str());
        return false;
    }
    engine::ScriptError err;
    auto commands = engine::ParseScript(read.text, err);
    if (!commands) {
        std::fprintf(stderr, "propbox: script %s, %s\n", file.c_str(), err.Describe().c_str());
        return false;
    }
    // Reached only after reading and parsing both succeeded, so a failure leaves the caller's
    // vector as it was.
    out = std::move(*commands);
    return true;
}

bool OpenDataFolder(const std::string& folder, std::optional<engine::FolderLock>& lock, bool& readOnly) {
    std::string problem;
    // The || stops at the first failure, so the second check cannot overwrite the `problem` that
    // the warning below prints.
    readOnly = !engine::EnsureFolder(folder, &problem) || !engine::FolderWritable(folder, &problem);
    std::string lockProblem;
    lock = engine::FolderLock::Acquire(folder, lockProblem, readOnly);
    if (!lock) {
        std::fprintf(stderr, "propbox: %s\n", lockProblem.c_str());
        return false;
    }
    if (readOnly) {
        engine::Log::Warning("The data folder {0} cannot be written ({1}); Propbox runs on what it holds there and "
                             "nothing will be saved", folder, problem);
        return true;
    }
    // Must follow the lock: without it a temporary file could belong to a save another app is
    // still writing.
    if (int removed = engine::RemoveStaleTemporaries(folder))
        engine::Log::Info("Removed {0} temporary files that interrupted saves left in {1}", removed, folder);
    return true;
}

int RunScript(engine::Engine& engine, engine::Backend& backend, const std::vector<engine::ScriptCommand>& script,
              std::function<bool(const std::string&)> screenshot, bool thenContinue) {
    engine.SetRenderCallback([&] { backend.Render(engine); });
    bool closed = false;
    engine::ScriptHost host;
    host.step = [&] {
        // Once the backend has reported the end, later steps do nothing, whatever the script still
        // asks for.
        if (closed) return;
        if (!backend.PumpEvents(engine)) {
            closed = true;
            engine.RequestQuit();
            return;
        }
        engine.Frame(backend.NextDelta(engine));
        backend.EndFrame(engine);
    };
    host.screenshot = std::move(screenshot);
    host.pages = scenes::ShownPages;
    engine::ScriptRunner runner(engine, host);
    int status = runner.Run(script);
    if (status != 0) std::fprintf(stderr, "propbox: script failed at %s\n", runner.Error().c_str());
    // With `thenContinue` the render callback stays set and still refers to `backend`, so the
    // caller must replace or clear it before that backend is destroyed.
    if (!thenContinue) {
        engine.Quit();
        engine.SetRenderCallback(nullptr);
    }
    return status;
}

}  // namespace app
