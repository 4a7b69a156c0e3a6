/*
 * Reaches the grenade buttons through handles and skips those that resolve to null, so a row with
 * empty entries still works.
 */
#include "modes/timebomb/TimeSelection.h"

#include "modes/timebomb/ActiveGrenade.h"

namespace propbox {

void TimeSelection::Awake() {
    for (auto& g : activeGrenades)
        if (ActiveGrenade* grenade = g.Get()) grenade->Setup(this);
}

void TimeSelection::OnShoworHideAll(bool show) {
    for (auto& g : activeGrenades)
        if (ActiveGrenade* grenade = g.Get()) grenade->GetSceneObject().SetActive(show);
}

}  // namespace propbox
