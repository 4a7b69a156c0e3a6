/*
 * Pulls mixed audio into one growing buffer at one float per frame; closing drops the mixer but
 * keeps the recording.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/Mixer.h"

namespace engine {

bool RecordingAudioDevice::Open(Mixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void RecordingAudioDevice::Close() { mixer_ = nullptr; }

int RecordingAudioDevice::SampleRate() const { return IsOpen() ? kAudioSampleRate : 0; }

const float* RecordingAudioDevice::Pump(int frames) {
    if (mixer_ == nullptr || frames <= 0) return nullptr;
    const size_t start = recorded_.size();
    // Growing may move the buffer, so the write position is held as an index.
    recorded_.resize(start + static_cast<size_t>(frames));
    mixer_->Mix(recorded_.data() + start, frames);
    return recorded_.data() + start;
}

}  // namespace engine
