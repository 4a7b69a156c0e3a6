/*
 * Turns events into JSON lines on the caller's thread and leaves the disk to one worker thread,
 * with a queue between them. Append puts finished text into queue_; Run takes the whole queue as
 * one batch and writes it with the mutex released. Results come back through failure_ and
 * dropped_, which callers pick up and log in ReportOnCallerThread.
 */
#include "services/AnalyticsLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"

namespace propbox {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {
    // Done before the worker starts, so a new line cannot be joined to half of an old one.
    engine::CutTornTail(path_);
    worker_ = std::thread([this] {
        engine::Profiler::MarkOffFrameThread();   // it writes the log apart from the frames
        Run();
    });
}

AnalyticsLog::~AnalyticsLog() {
    {
        // Set under the mutex, or the worker could test stop_, miss the change and then sleep
        // through the notify.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    ReportOnCallerThread();
    if (!queue_.empty())
        engine::Log::Error("{0} analytics events could not be written to {1} before the end", queue_.size(), path_);
}

std::string AnalyticsLog::Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    long ms = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
    return buf;
}

void AnalyticsLog::Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["name"] = name;
    line["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    line["time"] = Timestamp();
    // An indent of -1 keeps the record on one line, with line breaks inside strings escaped. Bytes
    // that are not valid UTF-8 are replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(text));
        if (queue_.size() > kMaxQueued) {
            queue_.pop_front();
            ++dropped_;
        }
    }
    ReportOnCallerThread();
    wake_.notify_one();
}

void AnalyticsLog::ReportOnCallerThread() {
    std::string failure, recovered;
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Logging happens when the cause changes: from "" to "disk full" is a failure, back to ""
        // a recovery. Drops add up in between and are reported at such a change.
        if (failure_ != reported_) {
            if (failure_.empty()) recovered = reported_;
            else failure = failure_;
            reported_ = failure_;
            dropped = std::exchange(dropped_, 0);
        }
    }
    if (!failure.empty())
        engine::Log::Error("{0}; the events wait and are written when it works again", failure);
    if (!recovered.empty()) engine::Log::Info("Analytics events are written to {0} again", path_);
    if (dropped) engine::Log::Warning("{0} analytics events were dropped while {1} could not be written", dropped, path_);
}

void AnalyticsLog::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // writing_ counts the batch that has left queue_ but may not be on disk yet; an empty queue
    // alone would end the wait too soon.
    drained_.wait(lock, [&] { return (queue_.empty() && writing_ == 0) || !failure_.empty(); });
    lock.unlock();
    ReportOnCallerThread();
}

void AnalyticsLog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    double pause = 0;
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty() && stop_) break;
        std::deque<std::string> batch;
        batch.swap(queue_);
        writing_ = batch.size();
        lock.unlock();
        std::string text;
        for (const std::string& l : batch) text.append(l).push_back('\n');
        std::string problem;
        const bool ok = engine::AppendLines(path_, text, &problem);
        lock.lock();
        writing_ = 0;
        if (ok) {
            failure_.clear();
            pause = 0;
        } else {
            // A set failure_ also releases a waiting Flush. Walking the batch backwards with
            // push_front keeps the order: A, B put before a newer C gives A, B, C.
            failure_ = problem;
            // The lines wait in front of newer ones, up to the cap.
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
            while (queue_.size() > kMaxQueued) {
                queue_.pop_front();
                ++dropped_;
            }
        }
        drained_.notify_all();
        if (!ok) {
            if (stop_) break;   // the last try at the end
            // The pauses run 1, 2, 4, 8, 16, 32, then 60 seconds. The wait looks at stop_ alone,
            // so new events do not cut it short but shutdown does.
            pause = pause <= 0 ? 1.0 : std::min(pause * 2, 60.0);
            wake_.wait_for(lock, std::chrono::duration<double>(pause), [this] { return stop_; });
        }
    }
    drained_.notify_all();
}

}  // namespace propbox
