// GameAssets.h — the app-wide authored data assets, read once per process: sounds rendered
// from assets/sounds (the app's own at once, each mode's when the mode opens), the audio and
// pool lists, template lists. Scenes hand them to the data store's asset list; each mode
// brings its own catalogues.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioType.h"
#include "audio/PoolType.h"
#include "engine/audio/SoundLibrary.h"
#include "ui/PrefabAssets.h"

namespace propbox {

struct GameAssets {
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
