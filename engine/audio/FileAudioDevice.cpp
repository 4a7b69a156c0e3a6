/*
 * Turns each frame's duration into a whole number of samples, has the mixer fill them and appends
 * them to the WAV file; a null mixer_ marks the device as closed.
 */
#include "engine/audio/FileAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioLog.h"
#include "engine/audio/Mixer.h"

namespace engine {

bool FileAudioDevice::Open(Mixer& mixer) {
    Close();
    std::string error;
    if (!file_.Open(path_, kAudioSampleRate, error)) {
        AudioLog(AudioLogLevel::Warning, "No sound is recorded: " + error);
        return false;
    }
    mixer_ = &mixer;
    owed_ = 0;
    return true;
}

void FileAudioDevice::Close() {
    mixer_ = nullptr;
    file_.Close();
}

int FileAudioDevice::SampleRate() const { return IsOpen() ? kAudioSampleRate : 0; }

void FileAudioDevice::OnFrame(float seconds) {
    if (!mixer_ || !(seconds > 0)) return;
    // At 48 kHz a frame of 0.0101 s owes 484.8 samples: 484 are written and 0.8 is carried, so an
    // equal next frame writes 485.
    owed_ += double(seconds) * kAudioSampleRate;
    const int frames = int(std::floor(owed_));
    owed_ -= frames;
    if (frames <= 0) return;
    buffer_.resize(size_t(frames));
    mixer_->Mix(buffer_.data(), frames);
    file_.Write(buffer_.data(), frames);
}

}  // namespace engine
