#include "engine/core/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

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

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {0}: {1}", tmp, std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot write {0}: {1}", tmp, std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Cannot flush {0}: {1}", tmp, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace {0}: {1}", path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

namespace {
void MoveAside(const std::string& path, const std::string& reason) {
    std::string aside = path + ".corrupt";
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec)
        Log::Error("Damaged file {0} ({1}); it could not be moved aside: {2}", path, reason, ec.message());
    else
        Log::Error("Damaged file {0} ({1}); kept as {2} and read as absent", path, reason, aside);
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read {0}: {1}", path, std::strerror(errno));
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    try {
        return nlohmann::json::parse(buf.str());
    } catch (const std::exception& e) {
        MoveAside(path, e.what());
        return std::nullopt;
    }
}

// ---- Preferences ----------------------------------------------------------------------------

Preferences::Preferences(std::string folder) : path_(folder + "/prefs.json") {
    auto j = ReadJsonFile(path_);
    if (!j) return;
    if (!j->is_object()) {
        Log::Error("Damaged file {0} (not a JSON object); preferences start empty", path_);
        std::error_code ec;
        fs::rename(path_, path_ + ".corrupt", ec);
        return;
    }
    for (auto& [key, v] : j->items()) {
        if (v.is_object() && v.contains("int") && v["int"].is_number_integer()) values_[key] = v["int"].get<int>();
        else if (v.is_object() && v.contains("float") && v["float"].is_number()) values_[key] = v["float"].get<float>();
        else if (v.is_object() && v.contains("string") && v["string"].is_string()) values_[key] = v["string"].get<std::string>();
        else Log::Warning("Preference '{0}' in {1} has an unknown form and is ignored", key, path_);
    }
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
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) j[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[key] = {{"float", *f}};
        else j[key] = {{"string", std::get<std::string>(v)}};
    }
    if (WriteFileAtomic(path_, j.dump(2))) dirty_ = false;
}

// ---- SaveStore ------------------------------------------------------------------------------

bool SaveStore::Exists(const std::string& key) const {
    if (!IsSafeKey(key)) return false;
    std::error_code ec;
    return fs::exists(PathOf(key), ec);
}

bool SaveStore::Save(const std::string& key, const nlohmann::json& record) {
    if (!IsSafeKey(key)) {
        Log::Error("Refusing to save under the key '{0}': only letters, digits, '_', '-' and '.' are allowed", key);
        return false;
    }
    return WriteFileAtomic(PathOf(key), record.dump(2));
}

std::optional<nlohmann::json> SaveStore::Load(const std::string& key) const {
    if (!IsSafeKey(key)) {
        Log::Error("Refusing to load the key '{0}': only letters, digits, '_', '-' and '.' are allowed", key);
        return std::nullopt;
    }
    return ReadJsonFile(PathOf(key));
}

void SaveStore::Reject(const std::string& key, const std::string& reason) const {
    if (IsSafeKey(key)) MoveAside(PathOf(key), reason);
}

void SaveStore::Delete(const std::string& key) {
    if (!IsSafeKey(key)) return;
    std::error_code ec;
    fs::remove(PathOf(key), ec);
}

}  // namespace engine
