/*
 * Keeps the consent answer as one integer preference and derives the analytics permission from it.
 */
#include "services/ConsentStore.h"

namespace propbox {

ConsentAnswer ConsentStore::Stored(const engine::Preferences& prefs) {
    int v = prefs.GetInt(kKey, 0);
    // A number other than 1 or 2, say 7, reads as None, so Analytics then decides by
    // consentRequired alone.
    return v == 1 ? ConsentAnswer::Accepted : (v == 2 ? ConsentAnswer::Declined : ConsentAnswer::None);
}

void ConsentStore::Store(engine::Preferences& prefs, ConsentAnswer answer) {
    prefs.SetInt(kKey, int(answer));
    prefs.Save();
}

AnalyticsPermission ConsentStore::Analytics(const engine::Preferences& prefs, bool consentRequired) {
    switch (Stored(prefs)) {
    case ConsentAnswer::Accepted: return AnalyticsPermission::Allowed;
    case ConsentAnswer::Declined: return AnalyticsPermission::Denied;
    case ConsentAnswer::None: break;
    }
    return consentRequired ? AnalyticsPermission::Undecided : AnalyticsPermission::Allowed;
}

}  // namespace propbox
