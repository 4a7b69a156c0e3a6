/*
 * Fetches a flat JSON object of numbers from a web address or a local file and serves them by key.
 * Fetch starts one worker thread that only obtains the text; the result goes through the
 * dispatcher to Finish on the main thread, which parses it into fetched_. Those values count only
 * after Activate has merged them into active_, which GetDouble reads before the defaults. A shared
 * Job links worker and owner, so that the owner can be destroyed during a fetch without the worker
 * or a queued result touching it.
 */
#include "services/JsonRemoteConfig.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif
#include <nlohmann/json.hpp>

#include "data/CatalogueReader.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "services/AnalyticsLog.h"

namespace propbox {

namespace {
constexpr size_t kMaxBody = 64 * 1024;

#ifdef __EMSCRIPTEN__
// GET `url` with a timeout through the browser, on the calling worker thread (a synchronous
// fetch is allowed there, never on the page's own thread). The browser follows redirects and
// keeps to http(s) itself; a cancel lets the answer come and drops it.
std::string HttpGet(const std::string& url, double timeout, const std::atomic<bool>& cancelled, std::string& problem) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout * 1000);
    // A synchronous fetch returns only when the request has ended, so status and data can be read
    // straight away.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        problem = "the browser could not start the request";
        return {};
    }
    std::string text;
    // The size is checked after the whole body is in memory; here the limit decides what is
    // accepted, not when the transfer stops.
    if (fetch->status == 200 && fetch->numBytes > kMaxBody) problem = "the answer is longer than 64 KiB";
    else if (fetch->status == 200) text.assign(fetch->data, size_t(fetch->numBytes));
    else if (fetch->status == 0) problem = engine::Format("no answer within {0} s (or the request was refused)", timeout);
    else problem = engine::Format("the server answered with status {0}", fetch->status);
    emscripten_fetch_close(fetch);
    if (cancelled) return {};
    return problem.empty() ? text : std::string();
}
#else
struct Body {
    std::string text;
    bool tooLong = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* b = static_cast<Body*>(user);
    size_t n = size * count;
    // Checked before appending, so the text never exceeds the limit: with 60000 bytes held, a
    // block of 6000 would make 66000, over 65536, and is refused. Exactly 65536 bytes still pass.
    if (b->text.size() + n > kMaxBody) {
        b->tooLong = true;
        return 0;   // stops the transfer
    }
    b->text.append(data, n);
    return n;
}

// libcurl calls this during the transfer, and a non-zero result aborts it. That way the
// destructor, which joins the worker, need not wait for the full timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* b = static_cast<Body*>(user);
    return b->cancelled && b->cancelled->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    // Workers of several instances may get here at once, and the global set-up should run only
    // once for the process.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// GET `url` with a timeout; the body, or the reason there is none.
std::string HttpGet(const std::string& url, double timeout, const std::atomic<bool>& cancelled, std::string& problem) {
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        problem = "the HTTP client could not start";
        return {};
    }
    Body body;
    body.cancelled = &cancelled;
    long ms = long(timeout * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited as well, so a server cannot send the request on to another scheme such
    // as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // The total limit covers connecting too. Fractions count down to the millisecond: 2.5 seconds
    // becomes 2500.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // Keeps libcurl from using signals for its timeouts, which does not suit a transfer on a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The progress callback is off by default; without this line Progress would never be called
    // and a cancel would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &body);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Propbox");
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Comes before the result code, because stopping in Write also makes libcurl report an error,
    // and its general write error would hide the real reason.
    if (body.tooLong) problem = "the answer is longer than 64 KiB";
    else if (rc == CURLE_OPERATION_TIMEDOUT) problem = engine::Format("no answer within {0} s", timeout);
    else if (rc != CURLE_OK) problem = curl_easy_strerror(rc);
    else if (status != 200) problem = engine::Format("the server answered with status {0}", status);
    return problem.empty() ? body.text : std::string();
}
#endif

// The file source: a regular file of at most 64 KiB inside one of `folders` (links resolved),
// opened without blocking, so a FIFO, a device or /etc/passwd is refused at once.
std::string ReadSourceFile(const std::string& path, const std::vector<std::string>& folders, std::string& problem) {
    std::string real;
    engine::FileRead file = engine::ReadFile(path, kMaxBody, &real);
    if (!file) {
        problem = "the file " + file.problem;
        return {};
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        fs::path root = fs::weakly_canonical(folder, ec);
        // A folder that cannot be resolved is passed over; the others can still admit the file.
        if (ec) continue;
        // Compares resolved paths: under the root /data/settings, /data/settings/a.json gives
        // "a.json" and is accepted, while /data/other/a.json gives "../other/a.json" and is
        // refused for that folder. Comparing whole path parts also keeps /data/settings2 from
        // passing as /data/settings.
        fs::path inside = fs::path(real).lexically_relative(root);
        if (!inside.empty() && *inside.begin() != ".." && inside.is_relative()) return std::move(file.text);
    }
    problem = "the file lies outside the settings folder and the data folder";
    return {};
}
}  // namespace

// Shared by the owner, the worker and the queued result, so it lives until the last of them lets
// go. The flag is atomic because a running transfer polls it without the mutex.
struct JsonRemoteConfig::Job {
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    engine::Dispatcher* mainThread = nullptr;   // cleared under the mutex when cancelled
    JsonRemoteConfig* owner = nullptr;          // used on the main thread only
    std::function<void(FetchTaskOutcome)> done; // used on the main thread only
};

JsonRemoteConfig::JsonRemoteConfig(engine::Dispatcher& mainThread, std::string source, double timeoutSeconds,
                                   std::vector<std::string> fileFolders)
    : mainThread_(mainThread), source_(std::move(source)), timeout_(timeoutSeconds), folders_(std::move(fileFolders)) {}

JsonRemoteConfig::~JsonRemoteConfig() {
    if (job_) {
        // The lock ends before the join below: the worker takes the same mutex to deliver its
        // result, and joining while holding it would deadlock.
        std::lock_guard<std::mutex> lock(job_->mutex);
        job_->cancelled = true;
        job_->mainThread = nullptr;
        job_->owner = nullptr;
    }
    if (worker_.joinable()) worker_.join();
}

// The prefix must match exactly, in lower case; any other source is read as a file path.
bool JsonRemoteConfig::IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

void JsonRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = DependencyStatus::Available;
    if (source_.empty()) {
        engine::Log::Warning("No remote configuration source is set; the cached or default values are used");
        status = DependencyStatus::UnavailableDisabled;
    }
    // The answer goes through the main-thread queue, as the early exits of Fetch do, instead of
    // being called from inside this function.
    if (done) mainThread_.Enqueue([done, status] { done(status); });
}

void JsonRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) {
    for (auto& [k, v] : defaults) defaults_[k] = v;
}

double JsonRemoteConfig::GetDouble(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0;
}

// Merges instead of replacing: a key absent from the latest answer keeps the value activated
// earlier. Until this is called, a successful fetch changes nothing that GetDouble returns.
void JsonRemoteConfig::Activate() {
    for (auto& [k, v] : fetched_) active_[k] = v;
}

JsonRemoteConfig::Answer JsonRemoteConfig::Parse(const std::string& body, const std::string& source) {
    Answer a;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(body);
    } catch (const std::exception& e) {
        a.problem = std::string("the answer is not JSON: ") + e.what();
        return a;
    }
    if (!j.is_object()) {
        a.problem = "the answer is not a JSON object";
        return a;
    }
    // Keys for other versions of the app may come along: no warning for those.
    CatalogueReader answer(std::move(j), "Remote configuration from " + source);
    // Keys for which the reader yields no number are left out, so the value in force or the
    // default still serves them.
    for (const std::string& key : answer.Root().Keys())
        if (auto v = answer.Root().MaybeNumber(key, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()))
            a.values[key] = *v;
    return a;
}

void JsonRemoteConfig::Fetch(double, std::function<void(FetchTaskOutcome)> done) {
    // worker_ stays joinable until Finish joins it, so a fetch counts as running until its result
    // has been handled on the main thread. A second caller is told Canceled and the first fetch
    // goes on undisturbed.
    if (worker_.joinable() && job_ && !job_->cancelled) {
        // One fetch at a time: the earlier one is still running.
        info_.lastFetchStatus = LastFetchStatus::Pending;
        if (done) mainThread_.Enqueue([done] { done(FetchTaskOutcome::Canceled); });
        return;
    }
    // Assigning to a std::thread that is still joinable would end the program, so worker_ must be
    // empty before the new one starts.
    if (worker_.joinable()) worker_.join();
    if (source_.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        if (done) mainThread_.Enqueue([done] { done(FetchTaskOutcome::Faulted); });
        return;
    }
    job_ = std::make_shared<Job>();
    job_->mainThread = &mainThread_;
    job_->owner = this;
    job_->done = std::move(done);
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The worker touches only the job's mutex, flag and dispatcher, and plain data.
    // The body is parsed on the main thread, where its faults are logged.
    worker_ = std::thread([job = job_, source = source_, timeout = timeout_, folders = folders_] {
        engine::Profiler::MarkOffFrameThread();   // it fetches apart from the frames
        std::string problem;
        std::string body = IsHttp(source) ? HttpGet(source, timeout, job->cancelled, problem)
                                          : ReadSourceFile(source, folders, problem);
        // Held over both the check and the Enqueue, so the destructor cannot withdraw the
        // dispatcher between them.
        std::lock_guard<std::mutex> lock(job->mutex);
        if (job->cancelled || !job->mainThread) return;
        job->mainThread->Enqueue([job, body = std::move(body), problem = std::move(problem)]() mutable {
            // The owner may have been destroyed while this waited in the queue. The mutex is not
            // taken here, as Finish joins a worker that may still be about to release it.
            if (job->cancelled || !job->owner) return;
            job->owner->Finish(std::move(body), std::move(problem), std::exchange(job->done, nullptr));
        });
    });
}

void JsonRemoteConfig::Finish(std::string body, std::string problem, std::function<void(FetchTaskOutcome)> done) {
    // The worker has already queued its result, so this wait is short, and it leaves worker_ free
    // for the next Fetch.
    if (worker_.joinable()) worker_.join();
    Answer answer;
    if (problem.empty()) answer = Parse(body, source_);
    else answer.problem = std::move(problem);
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    if (!answer.problem.empty()) {
        engine::Log::Error("Remote configuration from {0} failed: {1}; the values in force stay", source_, answer.problem);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        outcome = FetchTaskOutcome::Faulted;
    } else {
        // Replaces the previous answer as a whole; a failed fetch leaves the earlier fetched_ as
        // it was.
        fetched_ = std::move(answer.values);
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = AnalyticsLog::Timestamp();
    }
    // Runs last, with status and values in place, so the callback may call Activate or start
    // another Fetch.
    if (done) done(outcome);
}

}  // namespace propbox
