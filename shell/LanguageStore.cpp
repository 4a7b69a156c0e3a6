/*
 * Reads and writes the chosen language id through the first LanguageRecord among the loaded game
 * data, or through a preferences key while there is none. Get and Set look the record up anew at
 * each call, so both move over to it once it is loaded. ReadStored goes to the save store
 * directly, and ApplyStored passes its result to the localization.
 */
#include "shell/LanguageStore.h"

#include "data/DataManager.h"
#include "data/LanguageRecord.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Engine.h"
#include "engine/devices/Localization.h"

namespace propbox {

namespace {
// Kept in the preferences only while no gun user record is in the scene.
constexpr const char* kFallbackKey = "languageID";

LanguageRecord* Record() {
    if (!DataManager::HasInstance()) return nullptr;
    for (auto& h : DataManager::Instance()->gameDatasList)
        if (auto* r = dynamic_cast<LanguageRecord*>(h.Get())) return r;
    return nullptr;
}

void ReportMissingRecordOnce() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    engine::Log::Warning("No DataGunUser record is in the scene; the language choice is kept in the preferences");
}
}  // namespace

int LanguageStore::Get() {
    if (LanguageRecord* r = Record()) return r->GetLanguageId();
    ReportMissingRecordOnce();
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Prefs().GetInt(kFallbackKey, 0) : 0;
}

void LanguageStore::Set(int id) {
    if (LanguageRecord* r = Record()) {
        r->SetLanguageId(id);
        return;
    }
    ReportMissingRecordOnce();
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        e->Prefs().SetInt(kFallbackKey, id);
        e->Prefs().Save();
    }
}

int LanguageStore::ReadStored(engine::Engine& e) {
    if (auto j = e.Saves().Load(LanguageRecord::kRecordName)) {
        // A record without the field, or with a value that CheckedNumber does not accept as an
        // int, falls through to the preferences.
        auto it = j->find(LanguageRecord::kField);
        if (it != j->end())
            if (auto id = engine::CheckedNumber<int>(*it)) return *id;
    }
    return e.Prefs().GetInt(kFallbackKey, 0);
}

void LanguageStore::ApplyStored(engine::Engine& e) {
    int id = ReadStored(e);
    int count = int(engine::Localization::Locales().size());
    if (count == 0) return;
    // With six locales, 5 is selected as it is, while 6 or -1 selects 0.
    engine::Localization::Select(id >= 0 && id < count ? id : 0);
}

}  // namespace propbox
