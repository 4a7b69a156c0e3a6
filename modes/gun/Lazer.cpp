#include "modes/gun/Lazer.h"

namespace propbox {

void Lazer::OnInit(const GunData& gunData, Player* holder) {
    Weapon::OnInit(gunData, holder);
    if (engine::SceneObject* beam = objFire.Get()) beam->SetActive(false);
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
