// CatalogueReader.h — the one reader of authored catalogues, settings files and remote answers.
// Every fault is one log line naming the file, the entry and the key, and what follows:
//   catalogues/guns.json: entry 12 ("M1 J"), key "fireRate": expected a number from 0 to 10, got "fast"; the entry is skipped
#pragma once

// Usage. Open a file (or wrap a parsed document), take Root(), and read it like an entry:
//
//     CatalogueReader file = CatalogueReader::Open(path);
//     file.Root().Each("dataList", "gunName", [&](CatalogueEntry& e) {
//         GunData d;
//         d.id = e.Number<int32_t>("id", 0, 1000000);            // required: a fault skips the entry
//         d.IsUnLock = e.Flag("IsUnLock", false);                 // missing: false
//         out.push_back(d);
//     });
//     file.Finish();                                              // unknown keys, one warning each
//
// Reads without a fallback are required. Reads with one take it when the key is missing; when
// the value is wrong, an entry of a list is skipped (Fault::SkipEntry) while a settings file
// keeps the fallback and says so (Fault::KeepFallback, the root's rule). Numbers go through the
// engine's checked conversion, so 1e300 never reaches an int. Keys starting with '_' are
// comments and never reported as unknown.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"

namespace propbox {

// Thrown by a read that cannot go on; the entry's walk reports it and skips the entry.
struct CatalogueFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CatalogueEntry {
public:
    enum class Fault { SkipEntry, KeepFallback };

    // ---- required values: missing or wrong, the entry is skipped
    std::string Text(std::string_view key) const;
    bool Flag(std::string_view key) const;
    template <engine::CheckedArithmetic T> T Number(std::string_view key, T lo, T hi) const;

    // ---- values with a fallback: missing gives it quietly; wrong follows the entry's rule.
    // A secret text (an account key) is never shown in a message.
    std::string Text(std::string_view key, const std::string& fallback, bool secret = false) const;
    bool Flag(std::string_view key, bool fallback) const;
    template <engine::CheckedArithmetic T> T Number(std::string_view key, T lo, T hi, T fallback) const;
    // A number that may be absent: nullopt when missing, or (by the entry's rule) when wrong.
    template <engine::CheckedArithmetic T> std::optional<T> MaybeNumber(std::string_view key, T lo, T hi) const;
    // A list of numbers, each in [lo, hi].
    template <engine::CheckedArithmetic T>
    std::vector<T> Numbers(std::string_view key, T lo, T hi, const std::vector<T>& fallback) const;

    // ---- structure
    bool Has(std::string_view key) const;
    // The raw value of a key read its own way (marks it known); nullptr when missing.
    const nlohmann::json* Value(std::string_view key) const;
    // Every key of this object, in key order (marks none known).
    std::vector<std::string> Keys() const;
    // A nested object read like this entry ("gunConfig", "houseAds"); nullopt when missing or
    // (by the entry's rule) wrong.
    std::optional<CatalogueEntry> Section(std::string_view key) const;
    // Walks the list under `listKey`: each element is an entry (rule SkipEntry) named in
    // messages by its `nameKey` text, read by `read`. A fault skips that element only. A missing
    // list, or one that is not a list, is one line and an empty walk. Unknown keys of each
    // element read in full are reported.
    void Each(std::string_view listKey, std::string_view nameKey, const std::function<void(CatalogueEntry&)>& read) const;

    // ---- faults found by the caller's own checks
    // Skips the entry: "key K: expected EXPECTED, got VALUE".
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    // By the entry's rule: skips it, or logs the fault with "FALLBACK is used".
    void Bad(std::string_view key, std::string_view expected, std::string_view fallbackShown) const;
    // A line about this entry that skips nothing ("plays no sound: ...").
    void Warn(std::string_view message) const;

    // Reports, once, the keys of this entry and its sections that no read asked for.
    void Finish() const;

    const std::string& Source() const { return state_->source; }
    const std::string& Label() const { return label_; }   // "entry 12 (\"M1 J\")", or empty
    int Index() const { return index_; }                   // position in its list, or -1

private:
    friend class CatalogueReader;
    struct Seen {
        const nlohmann::json* object;
        std::string prefix;               // "gunConfig." for a section
        std::vector<std::string> keys;    // keys asked for
    };
    struct State {
        std::string source;
        std::vector<Seen> seen;           // this entry and its sections
        bool finished = false;
        bool unread = false;              // the file itself failed (already reported): walks stay quiet
    };
    CatalogueEntry(const nlohmann::json& object, std::shared_ptr<State> state, size_t seen, std::string label,
                   Fault rule)
        : object_(&object), state_(std::move(state)), seen_(seen), label_(std::move(label)), rule_(rule) {}

    const nlohmann::json* Find(std::string_view key) const;
    std::string Path(std::string_view key) const { return state_->seen[seen_].prefix + std::string(key); }
    // `hidden`: the value is an account key and is never shown.
    std::string FaultText(std::string_view key, std::string_view expected, const nlohmann::json& got,
                          bool hidden = false) const;
    // Required value missing or wrong, or a fallback read by a SkipEntry entry.
    [[noreturn]] void Throw(std::string_view key, std::string_view expected, const nlohmann::json& got) const;
    // By the entry's rule: throws, or logs the fault followed by "; CONSEQUENCE".
    void Reject(std::string_view key, std::string_view expected, const nlohmann::json& got,
                std::string_view consequence, bool hidden = false) const;
    // "a whole number from 1 to 5", or "a number" for the whole range of T.
    template <engine::CheckedArithmetic T> static std::string Expected(T lo, T hi);

    const nlohmann::json* object_;
    std::shared_ptr<State> state_;
    size_t seen_;
    std::string label_;
    Fault rule_;
    int index_ = -1;
};

class CatalogueReader {
public:
    // Reads `path` (a regular file of at most the data-file cap, opened without blocking) and
    // parses it. A missing, unreadable or broken file is one error line; the reader is then
    // empty and its root reads as an empty object.
    static CatalogueReader Open(const std::string& path);
    // A document already in memory (a server answer); `source` names it in messages.
    CatalogueReader(nlohmann::json document, std::string source);

    bool Ok() const { return ok_; }                      // parsed, and an object
    const std::string& Source() const { return state_->source; }
    // The top-level object: a fault in it keeps the fallback (settings files key by key).
    CatalogueEntry& Root() { return root_; }
    // Reports the unknown keys of the top level.
    void Finish() const { root_.Finish(); }

    // How a path appears in messages: relative to the assets folder when inside it.
    static std::string ShownPath(const std::string& path);

private:
    CatalogueReader(std::string source, std::optional<nlohmann::json> document);
    std::unique_ptr<nlohmann::json> document_;   // stable address for the entries
    std::shared_ptr<CatalogueEntry::State> state_;
    CatalogueEntry root_;
    bool ok_ = false;
};

// ---- templates ---------------------------------------------------------------------------

template <engine::CheckedArithmetic T>
std::string CatalogueEntry::Expected(T lo, T hi) {
    const char* kind = std::is_integral_v<T> ? "a whole number" : "a number";
    if (lo == std::numeric_limits<T>::lowest() && hi == std::numeric_limits<T>::max()) return kind;
    return engine::Format("{0} from {1} to {2}", kind, lo, hi);
}

template <engine::CheckedArithmetic T>
T CatalogueEntry::Number(std::string_view key, T lo, T hi) const {
    const nlohmann::json* v = Find(key);
    if (!v) Throw(key, Expected(lo, hi), nlohmann::json());
    auto n = engine::CheckedNumber<T>(*v);
    if (!n || *n < lo || *n > hi) Throw(key, Expected(lo, hi), *v);
    return *n;
}

template <engine::CheckedArithmetic T>
T CatalogueEntry::Number(std::string_view key, T lo, T hi, T fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    auto n = engine::CheckedNumber<T>(*v);
    if (n && *n >= lo && *n <= hi) return *n;
    Reject(key, Expected(lo, hi), *v, engine::Format("{0} is used", fallback));
    return fallback;
}

template <engine::CheckedArithmetic T>
std::optional<T> CatalogueEntry::MaybeNumber(std::string_view key, T lo, T hi) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    auto n = engine::CheckedNumber<T>(*v);
    if (n && *n >= lo && *n <= hi) return n;
    Reject(key, Expected(lo, hi), *v, "it is ignored");
    return std::nullopt;
}

template <engine::CheckedArithmetic T>
std::vector<T> CatalogueEntry::Numbers(std::string_view key, T lo, T hi, const std::vector<T>& fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_array()) {
        Reject(key, "a list of numbers", *v, "the default list is used");
        return fallback;
    }
    std::vector<T> out;
    for (size_t i = 0; i < v->size(); ++i) {
        auto n = engine::CheckedNumber<T>((*v)[i]);
        if (!n || *n < lo || *n > hi) {
            Reject(std::string(key) + "[" + std::to_string(i) + "]", Expected(lo, hi), (*v)[i],
                   "the default list is used");
            return fallback;
        }
        out.push_back(*n);
    }
    return out;
}

}  // namespace propbox
