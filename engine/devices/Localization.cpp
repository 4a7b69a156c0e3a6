#include "engine/devices/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    std::vector<Locale> locales;
    int selected = 0;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Localization::Load(const std::string& folder) {
    namespace fs = std::filesystem;
    State& s = S();
    s.locales.clear();
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Log::Error("Cannot read the locale folder {0}: {1}", folder, ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        try {
            std::ifstream in(f);
            nlohmann::json j = nlohmann::json::parse(in);
            Locale l;
            l.code = j.at("code").get<std::string>();
            l.name = j.at("name").get<std::string>();
            for (auto& [k, v] : j.at("strings").items()) l.strings[k] = v.get<std::string>();
            s.locales.push_back(std::move(l));
        } catch (const std::exception& e) {
            Log::Error("Locale file {0} is skipped: {1}", f.string(), e.what());
        }
    }
    std::stable_partition(s.locales.begin(), s.locales.end(), [](const Locale& l) { return l.code == "en"; });
    s.selected = 0;
}

const std::vector<Locale>& Localization::Locales() { return S().locales; }
int Localization::SelectedIndex() { return S().selected; }
const Locale* Localization::Selected() {
    State& s = S();
    return s.selected >= 0 && s.selected < int(s.locales.size()) ? &s.locales[size_t(s.selected)] : nullptr;
}

void Localization::Select(int index) {
    State& s = S();
    if (index < 0 || index >= int(s.locales.size())) {
        Log::Error("There is no language number {0}; {1} are available", index, s.locales.size());
        return;
    }
    s.selected = index;
    auto listeners = s.listeners;
    for (auto& [id, f] : listeners) if (f) f();
}

std::string Localization::Get(const std::string& key) {
    State& s = S();
    if (const Locale* l = Selected()) {
        auto it = l->strings.find(key);
        if (it != l->strings.end()) return it->second;
    }
    for (const Locale& l : s.locales)
        if (l.code == "en") {
            auto it = l.strings.find(key);
            if (it != l.strings.end()) return it->second;
        }
    return key;
}

int Localization::AddListener(std::function<void()> f) {
    State& s = S();
    s.listeners.emplace_back(s.nextId, std::move(f));
    return s.nextId++;
}

void Localization::RemoveListener(int id) {
    auto& v = S().listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

}  // namespace engine
