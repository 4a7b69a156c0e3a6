// BackButtonTimeBomb.h — on a bomb: Back hides the bomb's holder and the bomb (telling the
// list to come back with DeactiveBombScene); TurnOffBrokenScene sets the bomb up again after
// its cracked screen.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class BackButtonTimeBomb : public engine::Component {
    PROPBOX_TYPE_NAME(BackButtonTimeBomb)
public:
    void Back();
    void TurnOffBrokenScene();
};

}  // namespace propbox
