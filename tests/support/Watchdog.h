// Watchdog.h — ends a run that stops making progress: when nothing has called Beat() for the
// given number of seconds it prints every thread's stack (through gdb when it is installed,
// else the thread names) and aborts, so a hang shows where it hangs instead of timing out
// with no output.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

// Prints the stack of every thread of this process to stderr. gdb attaches from a child
// process (allowed explicitly, for systems that restrict tracing to ancestors); without gdb
// the threads are listed by name.
inline void PrintEveryThreadStack() {
    std::fflush(stderr);
    const std::string pid = std::to_string(::getpid());
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execlp("gdb", "gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex", "set pagination off", "-ex",
                 "thread apply all bt", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child > 0) {
        // gdb needs a few seconds to attach and read the symbols; a stuck gdb is not waited for.
        for (int i = 0; i < 1200 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
    }
    if (child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::fprintf(stderr, "(no gdb to print the stacks with; the threads are)\n");
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        std::fprintf(stderr, "  thread %s %s\n", task.path().filename().c_str(), name.c_str());
    }
}

class Watchdog {
public:
    // `what` names the run in the message.
    Watchdog(std::string what, double stallSeconds) : what_(std::move(what)), stall_(stallSeconds) {
        Beat();
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Progress: called from the watched loop (a frame, a step of a script).
    void Beat() { last_.store(Now(), std::memory_order_relaxed); }

private:
    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
            const double quiet = Now() - last_.load(std::memory_order_relaxed);
            if (quiet < stall_) continue;
            std::fprintf(stderr, "%s: no progress for %.0f s; the stack of every thread follows\n", what_.c_str(), quiet);
            PrintEveryThreadStack();
            std::fprintf(stderr, "%s: hung; aborting\n", what_.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }

    std::string what_;
    double stall_;
    std::atomic<double> last_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace testing_support
