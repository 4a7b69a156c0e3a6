// Master.h — runs the boot routine of the main scene once the other managers exist: writes the
// gun player's defaults, prepares the stun gun and starts the audio. Survives scene loads.
#pragma once

#include "core/MonoSingleton.h"

namespace propbox {

class Master : public MonoSingleton<Master> {
    PROPBOX_TYPE_NAME(Master)
public:
    static constexpr const char* AUDIO_SAVE = "AUDIO_SAVE";
    bool isMasterLoaded = false;
    bool isMasterReady = false;

    void Initiate() override;

private:
    engine::Routine Boot();
};

}  // namespace propbox
