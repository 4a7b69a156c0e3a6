/*
 * Shows an opaque cloud at each shot and fades it after a hold.
 */
#include "modes/gun/SmokeBomb.h"

#include "engine/world/SpriteRenderer.h"

namespace propbox {

void SmokeBomb::OnInit(const GunData& gunData, Player* holder) {
    Weapon::OnInit(gunData, holder);
    if (engine::SceneObject* cloud = objFire.Get()) {
        cloud->GetTransform().SetLocalScale({500, 500, 500});
        cloud->SetActive(true);
    }
}

void SmokeBomb::Fire() {
    // Both the waiting fade and a running one must stop, or they would dim the new cloud. A shot
    // at 0 s fades from 2 to 4 s; another at 1 s moves that to 3 to 5 s.
    tween.Kill();
    engine::SceneObject* cloud = objFire.Get();
    engine::SpriteRenderer* sprite = cloud ? cloud->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    engine::Tweens::Kill(*sprite);
    sprite->color = {1, 1, 1, 1};
    tween = After(kHold, [sprite] { engine::Tweens::Fade(*sprite, 0, kFade); });
}

}  // namespace propbox
