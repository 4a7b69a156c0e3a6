/*
 * Keeps the app's languages for the whole process and answers text lookups from them. Load builds
 * one locale per slot through ReadLocale, Select moves the index and then runs the listeners, and
 * Find tries the selected locale, the first one, the compiled-in table and at last the key. All of
 * them share one state object that has no lock, so calls must not overlap between threads. Load
 * puts the selection back to the first slot without calling listeners, which stay registered.
 */
#include "engine/devices/Localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    std::vector<Locale> locales;
    Locale fallback;
    int selected = 0;
    int nextId = 1;
    std::vector<std::pair<int, OwnedAction>> listeners;
};
State& S() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static State s;
    return s;
}

// Fills `into` from FOLDER/CODE.json; every fault is one line, and a bad entry drops only itself.
void ReadLocale(const std::string& folder, Locale& into, const Locale* base) {
    const std::string path = folder + "/" + into.code + ".json";
    // The tail of the fault lines for the whole file. `base` is null for the first slot alone,
    // which has no other locale to lean on.
    const std::string fallsBack = base ? into.name + " falls back to " + base->name + " key by key"
                                       : "the texts built into the app are shown";
    FileRead file = ReadFile(path, Localization::kMaxFileBytes);
    if (!file) {
        Log::Error("Locale file {0} {1}; {2}", path, file.problem, fallsBack);
        return;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(file.text);
    } catch (const std::exception& e) {
        Log::Error("Locale file {0} is not valid JSON ({1}); {2}", path, e.what(), fallsBack);
        return;
    }
    // Returns nothing, so `return fault(...)` reports and leaves ReadLocale in one statement.
    auto fault = [&](const std::string& key, const char* expected, const nlohmann::json& got, const std::string& then) {
        Log::Error("{0}; {1}", DescribeFault(path, "", key, expected, DescribeJson(got)), then);
    };
    if (!j.is_object()) return fault("", "an object", j, fallsBack);
    // A file of another language in this one's place is not used.
    auto code = j.find("code");
    if (code == j.end() || !code->is_string() || *code != into.code)
        return fault("code", ("\"" + into.code + "\"").c_str(), code == j.end() ? nlohmann::json() : *code, fallsBack);
    // The name is optional: when it is absent, not a text or empty, the slot's name stays and
    // nothing is logged.
    if (auto name = j.find("name"); name != j.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        into.name = name->get<std::string>();
    auto strings = j.find("strings");
    if (strings == j.end() || !strings->is_object())
        return fault("strings", "an object of texts", strings == j.end() ? nlohmann::json() : *strings, fallsBack);
    for (auto it = strings->begin(); it != strings->end(); ++it) {
        if (it.value().is_string()) into.strings[it.key()] = it.value().get<std::string>();
        else fault("strings." + it.key(), "a text", it.value(), "the entry is dropped");
    }
}
}  // namespace

void Localization::Load(const std::string& folder, const std::vector<LanguageSlot>& slots, Locale fallback) {
    PROPBOX_ASSERT(!slots.empty(), "the app passes the languages it ships");
    State& s = S();
    s.locales.clear();
    for (const LanguageSlot& slot : slots) {
        Locale l;
        l.code = slot.code;
        l.name = slot.name;
        // The pointer to the first locale serves this call only; the push_back below may move the
        // vector's elements.
        ReadLocale(folder, l, s.locales.empty() ? nullptr : &s.locales.front());
        s.locales.push_back(std::move(l));
    }
    s.fallback = std::move(fallback);
    s.selected = 0;
}

const std::vector<Locale>& Localization::Locales() { return S().locales; }
int Localization::SelectedIndex() { return S().selected; }
const Locale* Localization::Selected() {
    State& s = S();
    // Null while the list is empty, as it is before Load.
    return s.selected >= 0 && s.selected < int(s.locales.size()) ? &s.locales[size_t(s.selected)] : nullptr;
}

void Localization::Select(int index) {
    State& s = S();
    if (index < 0 || index >= int(s.locales.size())) {
        Log::Error("There is no language number {0}; {1} are available", index, s.locales.size());
        return;
    }
    // Set before the listeners run, so the texts they look up are already in the new language.
    // Selecting the current index again runs them too.
    s.selected = index;
    // A copy, so a listener may add or remove listeners without upsetting the loop. One added now
    // is first called at the next change.
    auto listeners = s.listeners;
    for (auto& [id, f] : listeners) f();
    // Listeners whose owners went without removing themselves are dropped.
    auto& v = s.listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& p) { return !p.second.OwnerAlive(); }), v.end());
}

std::string Localization::Get(const std::string& key) { return Find(key); }

// An entry with an empty text counts as found and ends the search. When the key itself comes back,
// a temporary passed in dies with the caller's statement, and the reference with it; Get returns a
// copy for that case.
const std::string& Localization::Find(const std::string& key) {
    State& s = S();
    if (const Locale* l = Selected()) {
        auto it = l->strings.find(key);
        if (it != l->strings.end()) return it->second;
    }
    if (!s.locales.empty()) {
        auto it = s.locales.front().strings.find(key);
        if (it != s.locales.front().strings.end()) return it->second;
    }
    if (auto it = s.fallback.strings.find(key); it != s.fallback.strings.end()) return it->second;
    return key;
}

int Localization::AddListener(const Object& owner, std::function<void()> f) {
    State& s = S();
    // The id stored here is the one returned below; the counter moves on afterwards, and Load does
    // not reset it.
    s.listeners.emplace_back(s.nextId, OwnedAction(owner, std::move(f)));
    return s.nextId++;
}

void Localization::RemoveListener(int id) {
    auto& v = S().listeners;
    // An id that is not in the list removes nothing.
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

}  // namespace engine
