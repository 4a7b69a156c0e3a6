// Localization.h — the app's languages: a fixed list of locales, each a table of strings read
// from FOLDER/CODE.json ({"code": "es", "name": "Español", "strings": {"key": "text"}}). A
// locale's position in the list never depends on which files loaded. Lookups fall back to
// English, then to a table compiled into the app, then to the key itself.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/OwnedAction.h"

namespace engine {

struct Locale {
    std::string code;
    std::string name;
    std::map<std::string, std::string> strings;
};

// A language the app ships: its code (the file name) and its name in its own language.
struct LanguageSlot {
    std::string code;
    std::string name;
};

class Localization {
public:
    // Every locale file is at most this long.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    // Loads one locale per slot, in the slots' order; the first slot is the language every
    // other falls back to, key by key, and `fallback` (compiled in) answers last. A missing or
    // damaged file leaves its locale empty (so all of it falls back); a bad entry is dropped
    // alone. Each fault is one line naming the file and the key.
    static void Load(const std::string& folder, const std::vector<LanguageSlot>& slots, Locale fallback = {});
    static const std::vector<Locale>& Locales();
    static int SelectedIndex();
    static const Locale* Selected();
    static void Select(int index);   // out of range: reported, nothing changes
    static std::string Get(const std::string& key);
    // The same without a copy: the text in the table, or `key` itself when no table has it
    // (valid while the table and `key` are).
    static const std::string& Find(const std::string& key);
    // Called after every change of the selected locale, while `owner` lives.
    static int AddListener(const Object& owner, std::function<void()> f);
    static void RemoveListener(int id);
};

}  // namespace engine
