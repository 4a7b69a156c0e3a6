// main.cpp — parses the command line, registers the scenes and runs the frame loop on the
// chosen backend.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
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

    engine::EngineConfig config;
    config.dataFolder = options->dataDir;
    if (options->seed) config.seed = *options->seed;
    engine::Engine engine(config);
    scenes::RegisterAll(engine);

    if (!options->headless) {
        std::fprintf(stderr, "propbox: window mode needs the SDL backend; run with --headless --frames N\n");
        return 2;
    }
    engine::HeadlessBackend backend;
    scenes::LoadFirst(engine);
    engine::RunLoop(engine, backend, options->frames ? *options->frames : -1);
    return 0;
}
