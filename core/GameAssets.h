// GameAssets.h — the authored data assets of the app, read once per process: catalogues from
// assets/catalogues, sounds rendered from assets/sounds, template lists. Scenes hand them to
// the data store's asset list.
#pragma once

#include "audio/AudioType.h"
#include "audio/PoolType.h"
#include "data/BombsAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "ui/PrefabAssets.h"

namespace propbox {

struct GameAssets {
    BombsAsset bombs;
    AudioAsset audio;
    PrefabAssets prefabs;
    PoolAsset pools;
    engine::SoundSet sounds;   // every rendered clip by name, for catalogues that name their sounds

    static GameAssets& Get();
};

}  // namespace propbox
