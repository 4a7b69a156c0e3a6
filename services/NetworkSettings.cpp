/*
 * Starts the first known settings tool that is found on PATH and can be launched. A replacement
 * opener, once set, takes over completely: its answer is returned and no tool is tried. True means
 * that a process was started, not that its window appeared.
 */
#include "services/NetworkSettings.h"

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace propbox {

namespace {
std::function<bool()>& Opener() {
    static std::function<bool()> opener;
    return opener;
}

// Tries the folders of PATH from left to right and returns the first executable match, or an empty
// string. Empty parts are skipped, so "/usr/bin::/bin" tries just two folders.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

bool DesktopOpen() {
    // Fixed programs and arguments only: nothing from outside reaches the command.
    const std::vector<std::vector<std::string>> tools = {
        {"gnome-control-center", "wifi"}, {"nm-connection-editor"}, {"systemsettings", "kcm_networkmanagement"},
        {"xfce4-settings-manager"}};
    for (const auto& tool : tools) {
        std::string program = FindOnPath(tool[0]);
        if (program.empty()) continue;
        std::vector<char*> argv;
        for (const std::string& a : tool) argv.push_back(const_cast<char*>(a.c_str()));
        // posix_spawn reads the arguments up to a null pointer, so the list must end with one.
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) continue;
        // An exited child stays a zombie until it is waited for. A detached thread does this, so
        // the caller is not held up while the tool is open.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return true;
    }
    return false;
}
}  // namespace

bool NetworkSettings::Open() {
    if (Opener()) return Opener()();
    return DesktopOpen();
}

void NetworkSettings::SetOpener(std::function<bool()> opener) { Opener() = std::move(opener); }

}  // namespace propbox
