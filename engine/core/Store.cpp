#include "engine/core/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::string ResolveDataFolder(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/propbox";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/propbox";
    return "propbox-data";
}

bool IsSafeKey(const std::string& key) {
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
void Preferences::SetFloat(const std::string& key, float v) { values_[key] = v; dirty_ = true; }
void Preferences::SetString(const std::string& key, const std::string& v) { values_[key] = v; dirty_ = true; }
void Preferences::DeleteKey(const std::string& key) { if (values_.erase(key)) dirty_ = true; }
void Preferences::DeleteAll() { values_.clear(); dirty_ = true; }

void Preferences::Save() {
    if (readOnly_) {
        dirty_ = false;
        return;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) j[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[key] = {{"float", *f}};
        else j[key] = {{"string", std::get<std::string>(v)}};
    }
    std::string problem;
    if (EnsureFolder(folder_, &problem) &&
        WriteFileAtomic(path_, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &problem)) {
        dirty_ = false;
        retry_.Succeeded();
    } else {
        retry_.Failed(problem);
    }
}

void Preferences::SaveIfDue() {
    if (dirty_ && retry_.Due()) Save();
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
        if (unsaved_.empty()) retry_.Succeeded();
        return true;
    }
    unsaved_[key] = bytes;
    retry_.Failed(problem);
    return false;
}

void SaveStore::RetryUnsaved(bool now) {
    if (unsaved_.empty() || (!now && !retry_.Due())) return;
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
