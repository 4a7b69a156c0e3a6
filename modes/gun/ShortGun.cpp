/*
 * Replaces the scaled muzzle flash with a blast object that is switched on anew for each shot.
 */
#include "modes/gun/ShortGun.h"

namespace propbox {

namespace {
const std::string kFire = "Fire";
}

void ShortGun::OnInit(const GunData& gunData, Player* holder) { Weapon::OnInit(gunData, holder); }

void ShortGun::Fire() {
    engine::Log::Write(engine::LogLevel::Debug, kFire);
    engine::SceneObject* blast = objFire.Get();
    if (!blast || !EffectsOn()) return;
    // Switching off first is what restarts the blast when the last one is still active.
    blast->SetActive(false);
    blast->SetActive(true);
}

void ShortGun::Clear() {
    if (engine::SceneObject* blast = objFire.Get()) blast->SetActive(false);
}

}  // namespace propbox
