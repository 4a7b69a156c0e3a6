// AppRun.h — what the desktop and the web entry points share: reading a script, taking the
// data folder (one app per folder), and driving the frames from a script.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Files.h"

namespace engine {
class Engine;
class Backend;
}  // namespace engine

namespace app {

// Reads and checks the script before anything runs; false (after saying why) on failure.
bool LoadScript(const std::string& file, std::vector<engine::ScriptCommand>& out);

// One app per data folder: a second one would race the first one's saves. The lock goes with
// the process, however it ends. A folder that cannot be made or written is still read: the app
// runs on what it holds, saves nothing and says so once; an existing lock file is still taken.
// Under the lock, the temporary files of saves that a killed app left are removed.
bool OpenDataFolder(const std::string& folder, std::optional<engine::FolderLock>& lock, bool& readOnly);

// Runs the script's frames on `backend`; the exit status (0 done, 1 an expectation failed).
// The engine's quit hooks run at the end unless `thenContinue` (the frames go on after it).
int RunScript(engine::Engine& engine, engine::Backend& backend, const std::vector<engine::ScriptCommand>& script,
              std::function<bool(const std::string&)> screenshot, bool thenContinue = false);

}  // namespace app
