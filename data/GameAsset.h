// GameAsset.h — base of the app's read-only data assets (catalogues, template lists), loaded
// from authored files and handed out by DataManager::GetAsset.
#pragma once

#include "core/TypeName.h"

namespace propbox {

class GameAsset {
public:
    virtual ~GameAsset() = default;
    virtual const char* TypeName() const = 0;
};

}  // namespace propbox
