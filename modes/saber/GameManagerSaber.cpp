/*
 * Works on the one saber held in gm.saber: SpawnSaber fills that handle, and the other calls act
 * through it and do nothing when it is empty. A saber already held is replaced in the handle but
 * not destroyed by SpawnSaber, so DestroySaber belongs before a new spawn.
 */
#include "modes/saber/GameManagerSaber.h"

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/saber/BaseSaber.h"

namespace propbox {

BaseSaber* GameManagerSaber::SpawnSaber(GameManager& gm, const SaberData& saberData, ColorSlider* colorSlider) {
    if (!saberData.saberPrefab) {
        engine::Log::Error("[error]Cant spawn, Missing prefab");
        return nullptr;
    }
    if (!PoolManager::HasInstance()) return nullptr;
    engine::Handle<engine::Transform> t =
        PoolManager::Instance()->SpawnObject(saberData.saberPrefab, {0, 0, 0}, engine::Quaternion{}, gm.SaberHolder.Get());
    if (!t) return nullptr;
    BaseSaber* saber = t->GetSceneObject().GetComponent<BaseSaber>();
    PROPBOX_ASSERT(saber, "every saber template carries its BaseSaber");
    if (!saber) {
        // The object is already in the scene under the holder, so it is removed rather than left
        // there with nothing referring to it.
        engine::Destroy(t->GetSceneObject());
        return nullptr;
    }
    gm.saber = saber;
    t->SetLocalScale({5, 5, 5});
    t->SetLocalPosition({0, 0, 0});
    saber->SetColorSlider(colorSlider);
    saber->SetSaberId(saberData.idItem);
    return saber;
}

void GameManagerSaber::DestroySaber(GameManager& gm) {
    if (BaseSaber* s = gm.saber.Get()) {
        engine::Destroy(s->GetSceneObject());
        // Emptied at once, so a later StartFire or EndFire finds no saber.
        gm.saber.Reset();
    }
}

void GameManagerSaber::StartFire(GameManager& gm) {
    if (BaseSaber* s = gm.saber.Get()) s->StartFire();
}

void GameManagerSaber::EndFire(GameManager& gm) {
    if (BaseSaber* s = gm.saber.Get()) s->EndFire();
}

void GameManagerSaber::ResetSaber(GameManager& gm) {
    if (BaseSaber* s = gm.saber.Get()) s->ResetToDefault();
}

}  // namespace propbox
