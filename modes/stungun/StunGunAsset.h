// StunGunAsset.h — the stun gun catalogue: the ordered entries (list order is display order).
// Read from assets/catalogues/stunguns.json, each entry with its look, arcs and crackle; the
// template and pictures of each gun are made from them. A bad entry is reported with the file,
// its index and name and the key, and skipped.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "modes/stungun/StunGunConfig.h"

namespace propbox {

class StunGunAsset : public GameAsset {
    PROPBOX_TYPE_NAME(StunGunAsset)
public:
    std::vector<StunGunConfig> dataList;

    // The first entry of that kind / id in list order; nullptr when there is none.
    const StunGunConfig* GetConfig(StunGunType type) const;
    const StunGunConfig* GetConfigById(int id) const;

    // Reads a catalogue file; crackles are found by name in `sounds`.
    static StunGunAsset Load(const std::string& path, const engine::SoundSet& sounds);
};

}  // namespace propbox
