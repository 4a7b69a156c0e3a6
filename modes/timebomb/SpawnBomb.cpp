/*
 * Listens for InstantiateBomb from Start to OnDestroy and answers each event that holds a BombData
 * by instantiating the bomb's prefab as a child, centred and at unit scale.
 */
#include "modes/timebomb/SpawnBomb.h"

#include "modes/timebomb/BombsAsset.h"
#include "services/ModeServices.h"

namespace propbox {

void SpawnBomb::Start() {
    if (listening_) return;
    ModeServices::Listen(EventID::InstantiateBomb, EventHandler(this, &SpawnBomb::OnInstantiateBomb));
    listening_ = true;
}

void SpawnBomb::OnDestroy() {
    // The handler names the same object and method as in Start; left registered, it would call
    // into a destroyed component.
    if (listening_) ModeServices::Unlisten(EventID::InstantiateBomb, EventHandler(this, &SpawnBomb::OnInstantiateBomb));
    listening_ = false;
}

void SpawnBomb::Spawn(const std::any& arg) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such events are ignored.
    const BombData* data = std::any_cast<BombData>(&arg);
    if (!data) return;
    const engine::Prefab* prefab = data->GetPrefab();
    if (!prefab) {
        engine::Log::Error("SpawnBomb: no template {0} for bomb {1}", data->bombPrefabName, data->name);
        return;
    }
    engine::SceneObject& copy = GetSceneObject().GetEngine().Instantiate(*prefab, &GetTransform(), {}, engine::Quaternion{});
    if (engine::RectTransform* rt = copy.GetRectTransform()) {
        rt->SetLocalScale({1, 1, 1});
        rt->SetAnchoredPosition({0, 0});
    }
    if (engine::Text* t = title.Get()) t->text = BombDisplayName(*data);
}

}  // namespace propbox
