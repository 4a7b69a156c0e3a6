// SaberAssets.h — the saber catalogue in display order, read from assets/catalogues/sabers.json.
// An entry whose picture or template is missing, or whose fields are malformed, is reported
// with the file and its index and left out.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "modes/saber/SaberData.h"

namespace propbox {

class SaberAssets : public GameAsset {
    PROPBOX_TYPE_NAME(SaberAssets)
public:
    std::vector<SaberData> datas;

    // The first entry with that id; nullptr when there is none.
    const SaberData* GetSaberDataById(int id) const;

    // Reads a catalogue file. Templates are found among the registered templates (register
    // them first), pictures by art name (modes/saber/SaberArt).
    static SaberAssets Load(const std::string& path);
};

}  // namespace propbox
