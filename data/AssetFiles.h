// AssetFiles.h — where the authored assets live and how pictures are read: the assets folder is
// $PROPBOX_ASSETS, else found next to the program or in the source tree it was built from.
// Catalogues and settings files are read with CatalogueReader.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Sprite.h"

namespace propbox {

struct AssetFiles {
    static std::string Root();
    // Where the assets are, ahead of the search next to the program ($PROPBOX_ASSETS still
    // wins): a phone unpacks its package's assets into app storage. Call before the first read.
    static void SetRoot(std::string folder);
    static std::string Path(const std::string& relative) { return Root() + "/" + relative; }
    // A regular file of at most kMaxDataFileBytes, read without blocking; reported otherwise.
    static std::optional<std::string> ReadText(const std::string& path);
    // An SVG picture from assets/art/NAME.svg at the given native size (cached by name).
    static engine::Sprite LoadSvgSprite(const std::string& name, int width, int height);
};

}  // namespace propbox
