// Store.h — the data folder, the preferences store (int / float / string by key) and the save
// store (whole JSON records by key, one file each). Writes are atomic (Files.h). A damaged
// file is logged with its path and reason, moved aside as NAME.corrupt and read as absent, so
// a bad file never crashes the app nor gets silently overwritten. A save that fails (full or
// read-only disk) is kept and tried again with growing pauses, its cause logged once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace engine {

// $XDG_DATA_HOME/propbox, else ~/.local/share/propbox; `override` wins when not empty.
std::string ResolveDataFolder(const std::string& override = {});
// Reads a JSON file of the data folder; nullopt if missing. A damaged file (not JSON, or
// larger than kMaxDataFileBytes) is moved aside and logged; one that cannot be read is logged.
// `unusable`, when given, tells a file that gave nothing apart from one that is not there.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, bool* unusable = nullptr);
// Moves a damaged file aside as PATH.corrupt with one log line naming the path, `reason` and
// what follows for the reader (`consequence`). Copies set aside earlier are kept, numbered from
// the newest (PATH.corrupt.1 is the one before PATH.corrupt), up to kCorruptCopiesKept in all;
// a copy is never overwritten.
void MoveAside(const std::string& path, const std::string& reason, const std::string& consequence = "read as absent");
inline constexpr int kCorruptCopiesKept = 5;
// Keys become file names: letters, digits, '_', '-', '.' only, not starting with '.'.
bool IsSafeKey(const std::string& key);

// Values are {"int": N}, {"float": F} or {"string": S} by key. A value that its kind cannot
// hold ({"int": 1e300}, {"int": 2.5}) costs only its own key: the file is kept aside whole as
// damaged, the other values are read and written back at the next save. A file that is not a
// JSON object is set aside and the preferences start empty.
class Preferences {
public:
    // With `readOnly` (a data folder that cannot be written) nothing is ever written: the
    // values live in memory for the run.
    explicit Preferences(std::string folder, bool readOnly = false);
    ~Preferences();   // waits for a write in flight
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes pending changes to disk now (on pause and quit, and where a caller must), after
    // any write in flight.
    void Save();
    // The engine's end-of-frame save: hands pending changes to a writer thread unless an
    // earlier failure's pause is still running, so a frame that changes a value (a best score)
    // does not wait for the file to reach the disk. A failure is reported at a later frame and
    // the changes stay pending.
    void SaveIfDue();
    // Changes not yet on disk (a write in flight or one that failed counts).
    bool Dirty() const;
    const std::string& Path() const { return path_; }
private:
    using Value = std::variant<int, float, std::string>;
    std::string folder_, path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    SaveRetry retry_;
    void Serialise(std::string& out) const;
    std::string text_;                 // the file's text, its buffer kept from save to save
    bool folderReady_ = false;         // the data folder was there at the last save
    struct Writer;
    std::unique_ptr<Writer> writer_;   // started at the first end-of-frame save
};

class SaveStore {
public:
    // With `readOnly` (a data folder that cannot be written) saves are kept in memory and
    // loads see them, so the run goes on as if they were written; nothing reaches the disk.
    explicit SaveStore(std::string folder, bool readOnly = false)
        : folder_(std::move(folder)), readOnly_(readOnly), retry_("the records") {}
    bool Exists(const std::string& key) const;
    // False when the write failed; the record is then kept and written by RetryUnsaved.
    bool Save(const std::string& key, const nlohmann::json& record);
    // Writes the records whose save failed: at once with `now`, else only when the pause after
    // the last failure has run out (the engine calls it at the end of every frame).
    void RetryUnsaved(bool now = false);
    // nullopt when absent, unreadable or damaged (a damaged file is moved aside).
    std::optional<nlohmann::json> Load(const std::string& key) const;
    void Delete(const std::string& key);
    // A record that parsed but could not be read back: moved aside as NAME.corrupt and logged.
    void Reject(const std::string& key, const std::string& reason) const;
    std::string PathOf(const std::string& key) const { return folder_ + "/" + key + ".json"; }
    const std::string& Folder() const { return folder_; }
private:
    bool Write(const std::string& key, const std::string& bytes);
    std::string folder_;
    bool readOnly_ = false;
    std::map<std::string, std::string> unsaved_;   // key → bytes of a record whose save failed
    std::map<std::string, std::optional<nlohmann::json>> kept_;   // read-only: saved (or deleted) records
    SaveRetry retry_;
};

}  // namespace engine
