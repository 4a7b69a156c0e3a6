// BombSound.h — plays a bomb's tick after a delay on real time.
#pragma once

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace propbox {

class BombSound : public engine::Component {
    PROPBOX_TYPE_NAME(BombSound)
public:
    engine::AudioClipPtr timeTickAudio;
    void PlayAudio(float rate);   // `rate` seconds from now, whatever the time scale
};

}  // namespace propbox
