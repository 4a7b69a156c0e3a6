// ConsentStore.h — the user's answer to the consent dialog, kept in the preferences store under
// "consent" (0 none, 1 accepted, 2 declined), and what it means for analytics: on after an
// accept (or when no consent is required), off after a decline, held back until an answer.
#pragma once

#include "engine/core/Store.h"

namespace propbox {

enum class ConsentAnswer { None = 0, Accepted = 1, Declined = 2 };
enum class AnalyticsPermission { Allowed, Denied, Undecided };

struct ConsentStore {
    static constexpr const char* kKey = "consent";
    static ConsentAnswer Stored(const engine::Preferences& prefs);
    static void Store(engine::Preferences& prefs, ConsentAnswer answer);   // saved at once
    static AnalyticsPermission Analytics(const engine::Preferences& prefs, bool consentRequired);
};

}  // namespace propbox
