// AnalyticsLog.h — appends events as JSON Lines to a file ({"service", "name", "parameters",
// "time"} a line) on a writer thread, so no frame ever waits for the disk. Lines land whole or
// not at all; a torn last line (a crash, a full disk) is cut at start. A failed write keeps
// its lines and is tried again with growing pauses; each cause is logged once. The destructor
// makes one last try with what is still queued, then stops the thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace propbox {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::string path);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters);
    // Waits until every line queued so far is on disk, or returns once a write has failed
    // (for pause, quit and tests; a full disk never hangs the caller).
    void Flush();
    // Lines kept while writes fail; beyond it the oldest are dropped.
    static constexpr size_t kMaxQueued = 10000;
    const std::string& Path() const { return path_; }

    // Now as UTC ISO 8601 with milliseconds, "2026-01-31T12:00:00.000Z".
    static std::string Timestamp();

private:
    void Run();
    void ReportOnCallerThread();
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    size_t writing_ = 0;
    bool stop_ = false;
    std::string failure_;          // the cause of the last failed write; empty after a success
    std::string reported_;         // the cause last logged (the writer thread never logs)
    size_t dropped_ = 0;           // lines dropped while writes failed
    std::thread worker_;
};

}  // namespace propbox
