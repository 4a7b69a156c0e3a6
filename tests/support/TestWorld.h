// TestWorld.h — a headless engine for tests: fixed 1/60 s frames, a seeded random source, a
// temporary data folder that is removed afterwards, a network that is always reachable, and a
// user's gestures on scene paths resolved as scripts resolve them (engine/automation).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"

namespace testing_support {

inline std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "propbox-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

class TestWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    TestWorld() : dataDir_(MakeTempFolder()) {
        engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());
        Reboot();
    }
    ~TestWorld() override {
        gestures_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    // A fresh engine on the same data folder, as a second launch of the app would see it.
    void Reboot() {
        gestures_.reset();
        engine_.reset();
        engine::EngineConfig c;
        c.seed = 1234;
        c.dataFolder = dataDir_;
        engine_ = std::make_unique<engine::Engine>(c);
    }
    engine::Engine& E() { return *engine_; }
    void RunFrames(int n) { for (int i = 0; i < n; ++i) engine_->Frame(kStep); }
    void RunSeconds(float s) { RunFrames(int(s / kStep + 0.5f)); }
    const std::string& DataDir() const { return dataDir_; }

    // ---- a user's gestures, by scene path: names joined by '/', each a descendant of the one
    // before, `Name[2]` the third match, visible objects only. A path that matches nothing, or
    // several objects without an index, fails the test naming the path, and returns false.

    // The one visible object at `path`; nullptr (and no failure) when there is none or several.
    engine::SceneObject* Find(const std::string& path) {
        std::vector<engine::SceneObject*> found = Gestures().Resolve(path);
        return found.size() == 1 ? found.front() : nullptr;
    }
    bool Visible(const std::string& path) { return !Gestures().Resolve(path).empty(); }
    // The one object at `path`, shown or not (a page to open by hand, a hidden popup's part);
    // fails the test naming the path when there is none or several.
    engine::SceneObject* FindAny(const std::string& path) {
        std::string problem;
        std::vector<engine::SceneObject*> found = Gestures().Resolve(path, &problem, true);
        if (found.size() == 1) return found.front();
        ADD_FAILURE() << "path " << path << ": "
                      << (found.empty() ? problem : std::to_string(found.size()) + " objects match");
        return nullptr;
    }
    // Presses at the centre of `path`, two frames, releases, one frame (the script's `tap`).
    bool Tap(const std::string& path) { return Gesture(engine::ScriptOp::Tap, path); }
    // Presses at the centre of `path` and runs a frame; the pointer stays down until Release.
    bool Hold(const std::string& path) { return Gesture(engine::ScriptOp::Press, path); }
    void Release() { Gesture(engine::ScriptOp::Release); }   // where the pointer was held; a frame
    // Presses on `path`, moves by (dx, dy) canvas units (y down) over `seconds`, releases.
    bool Drag(const std::string& path, float dx, float dy, float seconds) {
        return Gesture(engine::ScriptOp::Drag, path, dx, dy, seconds);
    }
    void Back() { Gesture(engine::ScriptOp::Back); }         // the back key; a frame
    void Shake() { Gesture(engine::ScriptOp::Shake); }       // hard enough for shake mode; 9 frames
    void Pause() { Gesture(engine::ScriptOp::Pause); }       // the app goes to the background
    void Resume() { Gesture(engine::ScriptOp::Resume); }
    // What the script's `dump` writes: the shown pages, UI elements and world sprites.
    nlohmann::json Dump() { return Gestures().Dump(); }

private:
    engine::ScriptRunner& Gestures() {
        if (!gestures_) {
            engine::ScriptHost host;
            host.step = [this] { RunFrames(1); };
            gestures_ = std::make_unique<engine::ScriptRunner>(*engine_, std::move(host));
        }
        return *gestures_;
    }
    bool Gesture(engine::ScriptOp op, const std::string& path = {}, float a = 0, float b = 0, float c = 0) {
        engine::ScriptCommand command{};
        command.op = op;
        command.path = path;
        command.a = a, command.b = b, command.c = c;
        if (Gestures().Run({command}) == 0) return true;
        std::string error = Gestures().Error();
        if (error.rfind("line 0: ", 0) == 0) error.erase(0, 8);   // no script line to name
        ADD_FAILURE() << error;
        return false;
    }

    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScriptRunner> gestures_;   // keeps a held pointer between calls
};

}  // namespace testing_support
