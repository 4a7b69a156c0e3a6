// BrokenSceneController.h — a marker on the cracked-glass picture; it has no state and does
// nothing.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class BrokenSceneController : public engine::Component {
    PROPBOX_TYPE_NAME(BrokenSceneController)
};

}  // namespace propbox
