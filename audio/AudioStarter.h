// AudioStarter.h — starts the audio manager of a scene that was loaded without the boot routine
// (a mode's scene started directly), once, before its first frame.
#pragma once

#include "engine/core/Component.h"

namespace propbox {

class AudioStarter : public engine::Component {
public:
    void Start() override;
};

}  // namespace propbox
