// TorchBoot.h — prepares the torch for the gun player before the first frame (once per player; a
// second request only logs), then removes itself.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class Player;

class TorchBoot : public engine::Component {
public:
    engine::Handle<Player> player;
    void Start() override;
};

}  // namespace propbox
