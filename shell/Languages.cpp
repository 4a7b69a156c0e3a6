/*
 * Supplies the fixed table of languages and the English texts compiled into the program, and Load
 * hands both to the localization.
 */
#include "shell/Languages.h"

#include <nlohmann/json.hpp>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"

namespace propbox::Languages {

namespace {
#include "shell/BuiltInEnglish.inc"   // kBuiltInEnglish: assets/locales/en.json as it was built
}  // namespace

const std::vector<engine::LanguageSlot>& Shipped() {
    // Add a language at the end: one inserted before "de" would take over the stored id 1.
    static const std::vector<engine::LanguageSlot> slots = {
        {"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}, {"fr", "Français"}, {"pt", "Português"}, {"vi", "Tiếng Việt"},
    };
    return slots;
}

engine::Locale BuiltInEnglish() {
    engine::Locale english{"en", "English", {}};
    try {
        const nlohmann::json j = nlohmann::json::parse(kBuiltInEnglish);
        // Values that are not strings are skipped; a missing "strings" key makes at() throw, and
        // the catch below then leaves the table empty.
        for (auto it = j.at("strings").begin(); it != j.at("strings").end(); ++it)
            if (it.value().is_string()) english.strings[it.key()] = it.value().get<std::string>();
    } catch (const std::exception& e) {
        engine::Log::Error("The English texts built into the app do not parse: {0}", e.what());
    }
    return english;
}

void Load() { engine::Localization::Load(AssetFiles::Path("locales"), Shipped(), BuiltInEnglish()); }

}  // namespace propbox::Languages
