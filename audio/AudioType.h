// AudioType.h — the keys of the sound table, and the authored table itself: one clip per key
// plus one set of hum, start, end and swing clips per saber.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/audio/AudioClip.h"

namespace propbox {

enum class AudioType : int32_t {
    BG_MUSIC = 1, LOSE = 2, WIN = 3, CLICK = 4, ADS = 5, Hit = 6, ExplodeBottle = 7, ExplodeBoss = 8,
    Kill5 = 9, HitBoss = 10, Empty = 11, Bomb_LOSE = 100, Bom_WIN = 101, Bomb_CLICK = 102,
    Idle_Saber = 103, start_Saber = 104, end_Saber = 105, swing_Saber = 106,
};
const char* AudioTypeName(AudioType t);
const std::vector<AudioType>& AllAudioTypes();

struct AudioData {
    AudioType audioType = AudioType::BG_MUSIC;
    engine::AudioClipPtr audioClip;
};

struct SaberSound {
    int id = 0;
    std::vector<AudioData> data;
    SaberSound() = default;
    // Four entries with empty clips: hum, start, end, swing.
    explicit SaberSound(int id_);
};

class AudioAsset : public GameAsset {
    PROPBOX_TYPE_NAME(AudioAsset)
public:
    std::vector<AudioData> audioDataSet;
    std::map<AudioType, engine::AudioClipPtr> dicClips;
    std::vector<SaberSound> saberSoundList;

    void InitDic();   // the first entry of a type wins
    engine::AudioClipPtr GetClip(AudioType type) const;
    const SaberSound* getSaberSound(int id) const;
    void SpawnSaberSound();   // ten empty sets, ids 0 to 9
};

}  // namespace propbox
