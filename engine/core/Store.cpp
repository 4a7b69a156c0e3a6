#include "engine/core/Store.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"

namespace engine {

namespace fs = std::filesystem;

std::string ResolveDataFolder(const std::string& override) {
    if (!override.empty()) return override;
    // A variable that is set but empty counts as unset. The last resort is a relative path, so it
    // depends on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/propbox";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/propbox";
    return "propbox-data";
}

bool IsSafeKey(const std::string& key) {
    // Refusing a leading dot rules out '..' and hidden files; with '/' not allowed either, PathOf
    // cannot lead out of the folder.
    if (key.empty() || key.size() > 200 || key[0] == '.') return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

namespace {
// Renames unless `to` exists: a copy set aside earlier is never overwritten.
bool RenameKeeping(const std::string& from, const std::string& to, std::string* problem = nullptr) {
#ifdef __EMSCRIPTEN__
    errno = EINVAL;   // the browser's file system has no renameat2 (and one app alone writes it)
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
#endif
    if (errno == EINVAL) {   // a file system without RENAME_NOREPLACE
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(to, ec)) && ::rename(from.c_str(), to.c_str()) == 0) return true;
        if (errno == EINVAL) errno = EEXIST;
    }
    if (problem) *problem = std::strerror(errno);
    return false;
}
}  // namespace

void MoveAside(const std::string& path, const std::string& reason, const std::string& consequence) {
    // The newest copy is NAME.corrupt; earlier ones move one step older (NAME.corrupt.1, …)
    // and the oldest beyond the few kept goes.
    const std::string aside = path + ".corrupt";
    auto older = [&](int n) { return aside + "." + std::to_string(n); };
    ::unlink(older(kCorruptCopiesKept - 1).c_str());
    for (int n = kCorruptCopiesKept - 2; n >= 1; --n) RenameKeeping(older(n), older(n + 1));
    RenameKeeping(aside, older(1));
    std::string problem;
    if (!RenameKeeping(path, aside, &problem))
        Log::Error("Damaged file {0} ({1}); it could not be moved aside: {2}", path, reason, problem);
    else
        Log::Error("Damaged file {0} ({1}); kept as {2} and {3}", path, reason, aside, consequence);
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, bool* unusable) {
    FileRead file = ReadFile(path, kMaxDataFileBytes);
    if (unusable) *unusable = file.status != FileRead::Status::Missing;
    if (file.status == FileRead::Status::Missing) return std::nullopt;
    if (!file) {
        // Too long to be ours: damaged. Anything else (a folder, a FIFO, no permission) is
        // left where it is; the next save replaces it if it can.
        if (file.status == FileRead::Status::TooLarge) MoveAside(path, "it " + file.problem);
        else Log::Error("Cannot read {0}: it {1}; read as absent", path, file.problem);
        return std::nullopt;
    }
    try {
        auto parsed = nlohmann::json::parse(file.text);
        if (unusable) *unusable = false;
        return parsed;
    } catch (const std::exception& e) {
        MoveAside(path, e.what());
        return std::nullopt;
    }
}

// ---- Preferences ----------------------------------------------------------------------------

Preferences::Preferences(std::string folder, bool readOnly)
    : folder_(std::move(folder)), path_(folder_ + "/prefs.json"), readOnly_(readOnly), retry_("the preferences") {
    auto j = ReadJsonFile(path_);
    if (!j) return;
    if (!j->is_object()) {
        MoveAside(path_, "not a JSON object");
        return;
    }
    std::vector<std::string> faults;
    for (const auto& [key, v] : j->items()) {
        const char* kind = nullptr;
        std::string expected;
        if (v.is_object() && v.contains("int")) {
            if (auto n = CheckedNumber<int>(v.at("int"))) values_[key] = *n;
            else kind = "int", expected = ExpectedNumber<int>();
        } else if (v.is_object() && v.contains("float")) {
            if (auto n = CheckedNumber<float>(v.at("float"))) values_[key] = *n;
            else kind = "float", expected = "a number";
        } else if (v.is_object() && v.contains("string")) {
            if (v.at("string").is_string()) values_[key] = v.at("string").get<std::string>();
            else kind = "string", expected = "a text";
        } else {
            Log::Warning("Preference {0} in {1} has an unknown form and is ignored", DescribeJson(key), path_);
        }
        if (kind)
            faults.push_back(Format("key {0}: expected {{\"{1}\": {2}}}, got {3}", DescribeJson(key), kind, expected,
                                    DescribeJson(v.at(kind))));
    }
    if (faults.empty()) return;
    // A bad value costs only its own key. The file is kept aside whole, so nothing is lost,
    // and the values that were good are written back at the next save.
    std::string reason = faults.front();
    for (size_t i = 1; i < faults.size() && i < 3; ++i) reason += "; " + faults[i];
    if (faults.size() > 3) reason += Format("; and {0} more", faults.size() - 3);
    MoveAside(path_, reason, faults.size() == 1 ? "only that preference is dropped" : "only those preferences are dropped");
    dirty_ = true;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}
void Preferences::SetInt(const std::string& key, int v) { values_[key] = v; dirty_ = true; }
void Preferences::SetFloat(const std::string& key, float v) {
    // The file could not hold it (and would be read as damaged, every value lost).
    if (!std::isfinite(v)) {
        Log::Warning("Preference \"{0}\": {1} is not a number it can keep; the value stays", key, v);
        return;
    }
    values_[key] = v;
    dirty_ = true;
}
void Preferences::SetString(const std::string& key, const std::string& v) { values_[key] = v; dirty_ = true; }
void Preferences::DeleteKey(const std::string& key) { if (values_.erase(key)) dirty_ = true; }
void Preferences::DeleteAll() { values_.clear(); dirty_ = true; }

// One thread that writes the latest text handed to it; a newer text replaces one not yet
// written. Texts change hands by swapping buffers, so a save allocates nothing once warm.
struct Preferences::Writer {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::string pending, writing;
    bool hasPending = false, busy = false, stop = false;
    std::optional<std::string> failure;   // the cause of the last write, taken by the main thread; "" when it worked
    std::thread thread;

    explicit Writer(const std::string& path) {
        thread = std::thread([this, path] {
            Profiler::MarkOffFrameThread();
            std::unique_lock lock(mutex);
            for (;;) {
                wake.wait(lock, [this] { return stop || hasPending; });
                if (!hasPending) return;
                std::swap(pending, writing);
                hasPending = false;
                busy = true;
                lock.unlock();
                std::string problem;
                const bool ok = WriteFileAtomic(path, writing, &problem);
                lock.lock();
                busy = false;
                failure = ok ? std::string() : problem;
                idle.notify_all();
            }
        });
    }
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        thread.join();   // a pending text is written first
    }
    // Takes `text`'s contents and leaves it the capacity of an older buffer.
    void Submit(std::string& text) {
        {
            std::lock_guard lock(mutex);
            std::swap(pending, text);
            hasPending = true;
        }
        wake.notify_one();
    }
    void Drain() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return !hasPending && !busy; });
    }
    std::optional<std::string> TakeFailure() {
        std::lock_guard lock(mutex);
        return std::exchange(failure, std::nullopt);
    }
    // A text not yet on disk: waiting, being written, or its write failed.
    bool Unwritten() {
        std::lock_guard lock(mutex);
        return hasPending || busy || (failure && !failure->empty());
    }
};

bool Preferences::Dirty() const { return dirty_ || (writer_ && writer_->Unwritten()); }

namespace {
// `s` as a JSON string; bytes that are not UTF-8 become U+FFFD (as nlohmann::json's "replace"
// writes them), so the file always reads back whole.
void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\t': out += "\\t"; break;
                case '\r': out += "\\r"; break;
                default:
                    if (c < 0x20) {
                        char code[8];
                        std::snprintf(code, sizeof code, "\\u%04x", c);
                        out += code;
                    } else {
                        out += char(c);
                    }
            }
            ++i;
            continue;
        }
        // The length of a well-formed sequence from its lead byte and the range of its second.
        int length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        bool ok = length > 0 && i + size_t(length) <= n && b[i + 1] >= lo && b[i + 1] <= hi;
        for (int k = 2; ok && k < length; ++k) ok = b[i + size_t(k)] >= 0x80 && b[i + size_t(k)] <= 0xBF;
        if (ok) {
            out.append(s, i, size_t(length));
            i += size_t(length);
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}
}  // namespace

Preferences::~Preferences() = default;

void Preferences::Serialise(std::string& out) const {
    // As nlohmann::json's dump with an indent of two, written into a buffer kept from save to
    // save: a frame that changes a value allocates nothing to save it.
    out.clear();
    if (values_.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    bool first = true;
    char number[32];
    for (const auto& [key, v] : values_) {
        if (!first) out += ",\n";
        first = false;
        out += "  ";
        AppendJsonString(out, key);
        out += ": {\n    ";
        if (auto* i = std::get_if<int>(&v)) {
            out += "\"int\": ";
            auto r = std::to_chars(number, number + sizeof number, *i);
            out.append(number, r.ptr);
        } else if (auto* f = std::get_if<float>(&v)) {
            out += "\"float\": ";
            auto r = std::to_chars(number, number + sizeof number, std::isfinite(*f) ? *f : 0.0f);
            out.append(number, r.ptr);
            if (std::string_view(number, size_t(r.ptr - number)).find_first_of(".eE") == std::string_view::npos) out += ".0";
        } else {
            out += "\"string\": ";
            AppendJsonString(out, std::get<std::string>(v));
        }
        out += "\n  }";
    }
    out += "\n}";
}

void Preferences::Save() {
    if (readOnly_) {
        dirty_ = false;
        return;
    }
    if (writer_) {
        writer_->Drain();
        if (std::optional<std::string> f = writer_->TakeFailure(); f && !f->empty()) dirty_ = true;
    }
    std::string problem;
    Serialise(text_);
    if (EnsureFolder(folder_, &problem) && WriteFileAtomic(path_, text_, &problem)) {
        dirty_ = false;
        folderReady_ = true;
        retry_.Succeeded();
    } else {
        folderReady_ = false;
        retry_.Failed(problem);
    }
}

void Preferences::SaveIfDue() {
    if (writer_) {
        if (std::optional<std::string> f = writer_->TakeFailure()) {
            if (f->empty()) {
                retry_.Succeeded();
            } else {
                retry_.Failed(*f);
                dirty_ = true;   // kept, and tried again after the failure's pause
                folderReady_ = false;
            }
        }
    }
    if (readOnly_) dirty_ = false;
    if (!dirty_ || !retry_.Due()) return;
    // A folder that cannot be made is known at once; the writing itself (and its wait for the
    // disk) is the writer's.
    std::string problem;
    if (!folderReady_ && !EnsureFolder(folder_, &problem)) {
        retry_.Failed(problem);
        return;
    }
    folderReady_ = true;
    if (!writer_) writer_ = std::make_unique<Writer>(path_);
    Serialise(text_);
    writer_->Submit(text_);
    dirty_ = false;
}

// ---- SaveStore ------------------------------------------------------------------------------

bool SaveStore::Exists(const std::string& key) const {
    if (!IsSafeKey(key)) return false;
    if (auto it = kept_.find(key); it != kept_.end()) return it->second.has_value();
    std::error_code ec;
    return fs::exists(PathOf(key), ec);
}

bool SaveStore::Save(const std::string& key, const nlohmann::json& record) {
    if (!IsSafeKey(key)) {
        Log::Error("Refusing to save under the key '{0}': only letters, digits, '_', '-' and '.' are allowed", key);
        return false;
    }
    if (readOnly_) {
        kept_[key] = record;
        return true;
    }
    unsaved_.erase(key);   // this save supersedes one that failed earlier
    return Write(key, record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool SaveStore::Write(const std::string& key, const std::string& bytes) {
    std::string problem;
    if (EnsureFolder(folder_, &problem) && WriteFileAtomic(PathOf(key), bytes, &problem)) {
        // While another record still waits, one success does not end the pause that its failure
        // began.
        if (unsaved_.empty()) retry_.Succeeded();
        return true;
    }
    // Stored by key, so a later failure replaces the bytes of an earlier one.
    unsaved_[key] = bytes;
    retry_.Failed(problem);
    return false;
}

void SaveStore::RetryUnsaved(bool now) {
    if (unsaved_.empty() || (!now && !retry_.Due())) return;
    // Emptied into a local map because Write adds to unsaved_. With a, b and c pending and b
    // failing, a is on disk, Write puts b back and the insert below adds c.
    std::map<std::string, std::string> pending;
    pending.swap(unsaved_);
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if (!Write(it->first, it->second)) {
            // Write kept this one; the rest wait with it (one failure a round is enough to know).
            unsaved_.insert(std::next(it), pending.end());
            return;
        }
}

std::optional<nlohmann::json> SaveStore::Load(const std::string& key) const {
    if (!IsSafeKey(key)) {
        Log::Error("Refusing to load the key '{0}': only letters, digits, '_', '-' and '.' are allowed", key);
        return std::nullopt;
    }
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    return ReadJsonFile(PathOf(key));
}

void SaveStore::Reject(const std::string& key, const std::string& reason) const {
    // A refused key is passed over without a log line, as Load could not have returned a record
    // for it.
    if (IsSafeKey(key)) MoveAside(PathOf(key), reason);
}

void SaveStore::Delete(const std::string& key) {
    if (!IsSafeKey(key)) return;
    if (readOnly_) {
        kept_[key] = std::nullopt;
        return;
    }
    std::error_code ec;
    fs::remove(PathOf(key), ec);
}

}  // namespace engine
