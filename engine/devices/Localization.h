// Localization.h — the app's languages: one table of strings per locale, read from
// assets/locales/*.json ({"code": "es", "name": "Español", "strings": {"key": "text"}}).
// Lookups fall back to English, then to the key itself, so a missing entry is visible.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct Locale {
    std::string code;
    std::string name;
    std::map<std::string, std::string> strings;
};

class Localization {
public:
    // Reads every locale file of `folder`; English ("en") is put first. Bad files are
    // reported and skipped.
    static void Load(const std::string& folder);
    static const std::vector<Locale>& Locales();
    static int SelectedIndex();
    static const Locale* Selected();
    static void Select(int index);   // out of range: reported, nothing changes
    static std::string Get(const std::string& key);
    // Called after every change of the selected locale.
    static int AddListener(std::function<void()> f);
    static void RemoveListener(int id);
};

}  // namespace engine
