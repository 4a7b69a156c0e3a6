// ItemLanguage.h — marks a scene object as one entry of the language list. It carries no state
// and does nothing; the entry's behaviour lives in toggleLang.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Component.h"

namespace propbox {

class ItemLanguage : public engine::Component {
    PROPBOX_TYPE_NAME(ItemLanguage)
};

}  // namespace propbox
