// GameAssets.h — the app-wide authored data assets, read once per process: sounds rendered
// from assets/sounds, the audio and pool lists, template lists. Scenes hand them to the data
// store's asset list; each mode brings its own catalogues.
#pragma once

#include "audio/AudioType.h"
#include "audio/PoolType.h"
#include "engine/audio/SoundLibrary.h"
#include "ui/PrefabAssets.h"

namespace propbox {

struct GameAssets {
    AudioAsset audio;
    PrefabAssets prefabs;
    PoolAsset pools;
    engine::SoundSet sounds;   // every rendered clip by name, for catalogues that name their sounds

    static GameAssets& Get();
};

}  // namespace propbox
