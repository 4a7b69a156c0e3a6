// Store.h — the data folder, the preferences store (int / float / string by key) and the save
// store (whole JSON records by key, one file each). Writes are atomic: temporary file, flush,
// rename. A damaged file is logged with its path and reason, moved aside as NAME.corrupt and
// read as absent, so a bad file never crashes the app nor gets silently overwritten.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

// $XDG_DATA_HOME/propbox, else ~/.local/share/propbox; `override` wins when not empty.
std::string ResolveDataFolder(const std::string& override = {});
// Writes `bytes` to `path` through a temporary file in the same folder; false on failure
// (logged), in which case the old file is untouched.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
// Reads a JSON file; nullopt if missing. A damaged file is moved aside and logged.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);
// Keys become file names: letters, digits, '_', '-', '.' only, not starting with '.'.
bool IsSafeKey(const std::string& key);

class Preferences {
public:
    explicit Preferences(std::string folder);
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes pending changes to disk; the engine also calls it at the end of every frame
    // with changes, and on pause and quit.
    void Save();
    bool Dirty() const { return dirty_; }
    const std::string& Path() const { return path_; }
private:
    using Value = std::variant<int, float, std::string>;
    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

class SaveStore {
public:
    explicit SaveStore(std::string folder) : folder_(std::move(folder)) {}
    bool Exists(const std::string& key) const;
    bool Save(const std::string& key, const nlohmann::json& record);
    // nullopt when absent, unreadable or damaged (a damaged file is moved aside).
    std::optional<nlohmann::json> Load(const std::string& key) const;
    void Delete(const std::string& key);
    // A record that parsed but could not be read back: moved aside as NAME.corrupt and logged.
    void Reject(const std::string& key, const std::string& reason) const;
    std::string PathOf(const std::string& key) const { return folder_ + "/" + key + ".json"; }
    const std::string& Folder() const { return folder_; }
private:
    std::string folder_;
};

}  // namespace engine
