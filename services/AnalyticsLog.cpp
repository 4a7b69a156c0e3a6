#include "services/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace propbox {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)), worker_([this] { Run(); }) {}

AnalyticsLog::~AnalyticsLog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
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
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(text));
        if (!failure_.empty() && !reported_) {
            reported_ = true;
            failure = failure_;
        }
    }
    // The writer thread never logs; its failure is reported here, on the caller's thread.
    if (!failure.empty()) engine::Log::Error("Cannot append analytics events to {0}: {1}", path_, failure);
    wake_.notify_one();
}

void AnalyticsLog::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

void AnalyticsLog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty() && stop_) break;
        std::deque<std::string> batch;
        batch.swap(queue_);
        writing_ = batch.size();
        lock.unlock();
        std::FILE* f = std::fopen(path_.c_str(), "a");
        bool ok = f != nullptr;
        if (f) {
            for (const std::string& l : batch) {
                ok = ok && std::fputs(l.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
            }
            ok = std::fclose(f) == 0 && ok;
        }
        int err = errno;
        lock.lock();
        if (!ok && failure_.empty()) failure_ = std::strerror(err);
        writing_ = 0;
        drained_.notify_all();
    }
    drained_.notify_all();
}

}  // namespace propbox
