// AnalyticsLog.h — appends events as JSON Lines to a file ({"service", "name", "parameters",
// "time"} a line) on a writer thread, so no frame ever waits for the disk. The destructor
// writes what is still queued, then stops the thread.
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
    // Waits until every line queued so far is on disk (for pause, quit and tests).
    void Flush();
    const std::string& Path() const { return path_; }

    // Now as UTC ISO 8601 with milliseconds, "2026-01-31T12:00:00.000Z".
    static std::string Timestamp();

private:
    void Run();
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    size_t writing_ = 0;
    bool stop_ = false;
    std::string failure_;     // the writer's first failure
    bool reported_ = false;   // a write failure is logged once
    std::thread worker_;
};

}  // namespace propbox
