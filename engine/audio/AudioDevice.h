// AudioDevice.h — what pulls the mixer's stream out to a listener. Implementations: SDL audio
// (engine/sdl/SdlAudioDevice.h) and RecordingAudioDevice for tests.
#pragma once

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts pulling from `mixer`, which must outlive the device or its Close. Returns false
    // (after logging a warning) when no output can be opened; the app then runs silently.
    virtual bool Open(Mixer& mixer) = 0;
    virtual void Close() = 0;  // stops pulling; harmless when not open
    virtual bool IsOpen() const = 0;
    virtual int SampleRate() const = 0;  // frames per second at the output; 0 when closed

    // Once a frame, on the main thread, with the frame's length: a device without a clock of its
    // own (a recording of a headless run) pulls that much here; others catch up on their work.
    virtual void OnFrame(float /*seconds*/) {}
    // A device that pulls on its own clock keeps the mixer going; one that waits for OnFrame
    // does too, so the engine never advances the mixer past either.
    virtual bool PullsTheMixer() const { return IsOpen(); }
};

}  // namespace engine
