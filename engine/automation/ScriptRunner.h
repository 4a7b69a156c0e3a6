// ScriptRunner.h — drives the app from a parsed script as a user would: finds objects by name
// paths among visible objects, presses and releases the pointer, waits, shakes, takes
// screenshots and dumps what is on screen. Run() returns the exit status: 0 done, 1 an
// expectation failed (Error() names the line).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Script.h"
#include "engine/core/Engine.h"

namespace engine {

struct ScriptHost {
    std::function<void()> step;                                  // one frame, with drawing
    std::function<bool(const std::string& file)> screenshot;    // false on failure
    std::function<nlohmann::json()> pages;                       // the shown screens and popups
};

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, ScriptHost host) : engine_(engine), host_(std::move(host)) {}
    int Run(const std::vector<ScriptCommand>& commands);
    const std::string& Error() const { return error_; }
    bool QuitRequested() const { return quit_; }

    // Active in the hierarchy and not under a canvas group whose alpha is 0.
    static bool IsVisible(const SceneObject& o);
    // Every visible match of PATH ("A/B[2]/C"); `problem` says why there is none. With
    // `hiddenToo`, inactive and faded-out objects match as well (for tests that reach into pages).
    std::vector<SceneObject*> Resolve(const std::string& path, std::string* problem = nullptr,
                                      bool hiddenToo = false) const;
    // The shown pages, every visible UI element and every visible sprite and tile (see README).
    nlohmann::json Dump() const;

private:
    nlohmann::json DumpWorld() const;
    void Frames(int n);
    void Seconds(float s);
    bool ScreenPointOf(const SceneObject& o, Vector2& out) const;
    bool One(const ScriptCommand& c, SceneObject*& out);
    bool Fail(const ScriptCommand& c, const std::string& message);
    void TapAtScreen(Vector2 p);

    Engine& engine_;
    ScriptHost host_;
    std::string error_;
    bool quit_ = false;
    bool pressed_ = false;
    Vector2 pressPos_{};
};

}  // namespace engine
