// Options.h — the command line of propbox. Every value is checked here; a bad one is reported
// with the option's name and what was wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string script;
    bool offline = false;
    bool denyCamera = false;
    bool noAds = false;
    bool fromNotification = false;
    bool verbose = false;   // debug lines of what the app does go to the console
    bool fps = false;       // the frame-time overlay from the start
    bool stats = false;     // the engine counters overlay from the start
    // How the window draws: "" (the default: a GPU renderer when one runs on a GPU, else the
    // engine's compositor), "software" (the compositor) or "gpu" (SDL's accelerated renderer).
    std::string renderer;
    std::string audioOut;   // a WAV file of everything the run plays, at the device's rate
    bool help = false;
};

// Parses argv (without the program name). On failure returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
