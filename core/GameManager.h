// GameManager.h — the registry through which screens reach the mode controllers, with the
// boot-time and level operations; and the small level-loading scaffold.
#pragma once

#include <vector>

#include "audio/PoolElement.h"
#include "core/MonoSingleton.h"
#include "data/GameAsset.h"
#include "engine/core/Prefab.h"

namespace propbox {

class Player;
class PlayerStunGun;
class BaseSaber;
class UiSelectMode;

class GameManager : public MonoSingleton<GameManager> {
    PROPBOX_TYPE_NAME(GameManager)
public:
    engine::Handle<Player> player;
    engine::Handle<PlayerStunGun> playerStunGun;
    engine::Handle<engine::Component> device;
    engine::Handle<BaseSaber> saber;
    engine::Handle<engine::Transform> SaberHolder;
    engine::Handle<UiSelectMode> uiSelectMode;
    bool isCallInit = false;

    // Runs the boot step of every registered mode (the gun player's defaults, the stun gun).
    void OnInit();
    void StartLevel() {}
    void LoadCurrentLevel() {}
    void OnWin();
    void OnLoss();
};

// A pooled level root; its hooks are for levels that need them.
class LevelAsset : public GameAsset {
    PROPBOX_TYPE_NAME(LevelAsset)
public:
    std::vector<const engine::Prefab*> levelsList;
    // Entry (levelIndex − 1) modulo the list length; levels count from 1.
    const engine::Prefab* GetLevel(int levelIndex) const;
};

class Level : public PoolElement {
public:
    virtual void OnInit() {}
    virtual void Clear() {}
};

class LevelController : public engine::Component {
public:
    engine::Handle<Level> level;
    LevelAsset* currentMapAsset = nullptr;
    void OnLevelLoad(int levelId);
    void DestroyCurrentLevel();
    void OnLevelStart() {}
};

}  // namespace propbox
