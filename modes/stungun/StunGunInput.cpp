/*
 * Passes presses of the trigger area on to the current stun gun controller, if there is one.
 */
#include "modes/stungun/StunGunInput.h"

#include "core/GameManager.h"
#include "modes/stungun/PlayerStunGun.h"
#include "services/ModeServices.h"

namespace propbox {

namespace {
PlayerStunGun* Held() {
    return GameManager::HasInstance() ? GameManager::Instance()->playerStunGun.Get() : nullptr;
}
}  // namespace

void StunGunInput::OnPointerDown(engine::PointerEventData&) {
    // While recharging, a press neither fires nor counts as a main action; releases still go
    // through.
    if (powerRecharging) return;
    if (PlayerStunGun* p = Held()) p->OnButtonDown();
    ModeServices::SetDone();   // a discharge is a main action
}

void StunGunInput::OnPointerUp(engine::PointerEventData&) {
    if (PlayerStunGun* p = Held()) p->OnButtonUp();
}

}  // namespace propbox
