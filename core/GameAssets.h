// GameAssets.h — the authored data assets of the app, read once per process: catalogues from
// assets/catalogues, sounds from assets/sounds (the app's own made at once, each mode's when
// the mode opens), template lists. Scenes hand them to the data store's asset list.
#pragma once

#include <string>
#include <vector>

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
    engine::SoundSet sounds;   // every clip by name, for catalogues that name their sounds

    static GameAssets& Get();

    // A mode opens: the sounds of its recipe files (ModeModule::soundFiles) are made now where
    // they are not held, and it counts as the mode used last. Past kSoundBudget, the sounds of
    // the modes used longest ago are let go (a clip of theirs is made again at its next use).
    void OpenSounds(const std::vector<std::string>& files);
    // Memory runs short: the sounds of every mode but the one used last are let go.
    void ReleaseSounds();
    static constexpr size_t kSoundBudget = size_t(12) << 20;

private:
    std::vector<std::vector<std::string>> opened_;   // the modes' files, the one used last at the back
};

}  // namespace propbox
