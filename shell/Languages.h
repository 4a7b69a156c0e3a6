// Languages.h — the languages Propbox ships, in a fixed order (English first, then by code).
// The stored language id is a position in this list, whatever files load; English is also
// compiled in (from assets/locales/en.json at build time) as the last fallback of every text.
#pragma once

#include <vector>

#include "engine/devices/Localization.h"

namespace propbox::Languages {

const std::vector<engine::LanguageSlot>& Shipped();
// Loads every shipped language from assets/locales, over the compiled-in English.
void Load();
// The compiled-in English table (empty, and reported, if it does not parse).
engine::Locale BuiltInEnglish();

}  // namespace propbox::Languages
