// AppRunBench.cpp — the propbox program itself, run as a user runs it, on ten minutes of random
// use written as a script (taps anywhere, shakes, the back key, trips to the background, waits
// of 0.05–1 s, all from a seed, after the first start's consent and language screens):
//   Headless   — `propbox --headless --script`: how long the ten minutes take, and the peak of
//                the process's resident memory;
//   Window     — the same in a real window (run under an X display; bench/run starts one), on
//                the wall clock: the peak of the process's resident memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Ten minutes (of waits) of random use, from a seed; its last command writes `done`, so a run
// that ended early (closed, killed) is told from one that ran to the end.
std::string RandomUse(double seconds, unsigned seed, const std::string& done) {
    std::mt19937 dice(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(dice); };
    std::ostringstream s;
    s << "wait-for ConsentDialog/btnAccept 15\ntap ConsentDialog/btnAccept\nwait-for ScreenLanguage/btnNext 10\n"
         "tap-if HouseAdAppOpen/btnClose\ntap ScreenLanguage/btnNext\nwait-for ScreenSelectMode/btnSettings 5\n";
    for (double waited = 0; waited < seconds;) {
        const int what = std::uniform_int_distribution<int>(0, 99)(dice);
        if (what < 70) {
            s << "tap-at " << int(uniform(0, 1080)) << ' ' << int(uniform(0, 1920)) << '\n';
        } else if (what < 82) {
            s << "shake\n";
        } else if (what < 88) {
            // Never twice on the menu within its two seconds: that would quit.
            s << "back\nwait 2.5\n";
            waited += 2.5;
        } else if (what < 90) {
            s << "pause\nwait 0.2\nresume\n";
        }
        const double wait = uniform(0.05, 1.0);
        s << "wait " << wait << '\n';
        waited += wait;
    }
    s << "screenshot " << done << "\nquit\n";
    return s.str();
}

struct Run {
    int status = -1;
    double seconds = 0;
    double peakMb = 0;
};

// Runs the program with `args` and the environment plus `env`; the child's own peak resident
// memory comes from its resource use.
Run Launch(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    auto key = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& mine : env) replaced = replaced || key(*e) == key(mine);
        if (!replaced) environment.emplace_back(*e);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> argv{const_cast<char*>(PROPBOX_BINARY)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    Run r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PROPBOX_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int raw = 0;
    rusage use{};
    if (wait4(pid, &raw, 0, &use) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.peakMb = double(use.ru_maxrss) / 1024.0;   // kilobytes on Linux
    return r;
}

void RunTenMinutes(benchmark::State& state, bool window) {
    const fs::path folder = fs::temp_directory_path() / (window ? "propbox-bench-app-window" : "propbox-bench-app");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string script = (folder / "random-use.txt").string(), done = (folder / "done.png").string();
    std::ofstream(script) << RandomUse(600, 20261225, done);
    std::vector<std::string> args{"--data-dir", (folder / "data").string(), "--seed", "20261225", "--script", script};
    if (!window) args.insert(args.begin(), "--headless");
    Run run;
    for (auto _ : state) run = Launch(args, {window ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    const bool ranToTheEnd = fs::exists(done);
    fs::remove_all(folder);
    if (run.status != 0 || !ranToTheEnd) {
        state.SkipWithError("the program did not run its script to the end");
        return;
    }
    state.counters["ten_minutes_s"] = run.seconds;
    state.counters["peak_mb"] = run.peakMb;
}

void BM_AppHeadlessTenMinutes(benchmark::State& state) { RunTenMinutes(state, false); }
void BM_AppWindowTenMinutes(benchmark::State& state) { RunTenMinutes(state, true); }

}  // namespace

BENCHMARK(BM_AppHeadlessTenMinutes)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_AppWindowTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
