/*
 * Runs each mode's boot step, answers a win or a loss with a popup, and swaps pooled level
 * objects. LevelController drops the old level before it asks LevelAsset for the next prefab and
 * PoolManager for an instance, and it keeps a handle to the result.
 */
#include "core/GameManager.h"

#include "audio/PoolManager.h"
#include "core/ModeModule.h"
#include "data/DataLevel.h"
#include "ui/UIManager.h"

namespace propbox {

void GameManager::OnInit() {
    // Each mode prepares its controllers (the gun player's defaults, the stun gun's torch).
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        if (m.boot) m.boot(*this);
}

void GameManager::OnWin() {
    if (auto* dm = DataManager::Instance())
        if (auto* level = dm->GetData<DataLevel>()) level->PassLevel();
    if (auto* ui = UIManager::Instance()) ui->ShowPopup("PopupWin");
}

void GameManager::OnLoss() {
    if (auto* ui = UIManager::Instance()) ui->ShowPopup("PopupLose");
}

const engine::Prefab* LevelAsset::GetLevel(int levelIndex) const {
    if (levelsList.empty()) return nullptr;
    int n = int(levelsList.size());
    // The second modulo keeps levels below 1 in range: with three entries, level 4 gives 0 and
    // level 0 gives (-1 + 3) % 3 = 2.
    int i = ((levelIndex - 1) % n + n) % n;
    return levelsList[size_t(i)];
}

void LevelController::OnLevelLoad(int levelId) {
    DestroyCurrentLevel();
    const engine::Prefab* prefab = currentMapAsset ? currentMapAsset->GetLevel(levelId) : nullptr;
    auto* pm = PoolManager::Instance();
    // The old level is gone by now, so a missing prefab or pool leaves no level at all.
    if (!prefab || !pm) return;
    auto t = pm->SpawnObject(prefab, engine::Vector3{}, engine::Quaternion{}, &GetTransform());
    if (t) level = t->GetSceneObject().GetComponent<Level>();
}

void LevelController::DestroyCurrentLevel() {
    if (Level* l = level.Get()) {
        engine::Destroy(l->GetSceneObject());
        level.Reset();
    }
}

}  // namespace propbox
