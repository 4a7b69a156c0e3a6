#include "modes/gun/Lazer.h"

#include "modes/gun/WeaponDisplay.h"

namespace propbox {

void Lazer::OnInit(const GunData& gunData, Player* holder) {
    Weapon::OnInit(gunData, holder);
    if (engine::SceneObject* beam = objFire.Get()) beam->SetActive(false);
    // The laser never uses a round: a magazine shown for it would stand full for ever.
    if (WeaponDisplay* d = Display()) d->UpdateBullet(-1);
}

void Lazer::Shoot(bool) {
    if (!isHitch) Hitch();
    PlayShootClip();
    ShotImpact();
    CreateBullet();
}

void Lazer::CreateBullet() {
    engine::SceneObject* beam = objFire.Get();
    if (!beam) return;
    beam->SetActive(true);
    beamOff_.Kill();
    beamOff_ = After(kBeamTime, [beam] { beam->SetActive(false); });
}

}  // namespace propbox
