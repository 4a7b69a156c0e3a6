// SoundCall.h — one sound of a saber (hum, switch-on, switch-off or swing): its key in the
// saber's sound set and the saber's id, played through the audio manager's saber sets.
#pragma once

#include "audio/AudioType.h"
#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class SoundCall : public engine::Component {
    PROPBOX_TYPE_NAME(SoundCall)
public:
    AudioType key = AudioType::Idle_Saber;   // authored
    int id = 0;                              // the saber's id

    void Start() override;                   // takes the id of the saber the saber screen shows
    void PlaySound();                        // a one-shot of the saber's set
    void PlayLoopSound(bool loop);           // on the shared sound source, replacing what it played
    void PauseSound(bool pause);             // pauses or resumes the shared sound source
    // Ends the clip of the shared sound source (the hum); one-shots already sounding ring out.
    void StopLoopSound();
    static void StopSharedLoop();            // the same, for callers that outlive the saber
};

}  // namespace propbox
