/*
 * Sends a Mixer's mono output to SDL_mixer's music hook and can copy the same samples to a WAV
 * file. Open settles the output format before installing the hook; from then on the audio thread
 * calls Fill, which draws chunks from the mixer or resampler and converts them to the device's
 * layout. Recorded samples pass through two swapped buffers, which OnFrame empties to disk. Close
 * stops the hook before it releases what Fill uses.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr size_t kChunk = Mixer::kBlockFrames;
std::atomic<bool> deviceInUse{false};

}  // namespace

// The chunk buffer is sized here, so Fill needs no allocation for it on the audio thread.
SdlAudioDevice::SdlAudioDevice() : staged_(kChunk, 0.0f) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Fail(const char* what) {
    AudioLog(AudioLogLevel::Warning, std::string("no audio output (") + what + ": " + SDL_GetError() +
                                         "); the app runs silently");
}

bool SdlAudioDevice::Open(Mixer& mixer) {
    if (IsOpen()) return true;
    // The exchange tests and claims the flag in one step, so of two devices opening at once one
    // gets it. The loser leaves the flag set, since it belongs to the other.
    if (deviceInUse.exchange(true)) {
        AudioLog(AudioLogLevel::Warning, "an SDL audio device is already open; this one stays closed");
        return false;
    }
    // mixer_ is still null on these paths, so Close would return at once; a failed Open has to
    // undo its own steps here.
    auto giveUp = [this](const char* what) {
        Fail(what);
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        deviceInUse = false;
        return false;
    };
    ownsSubsystem_ = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return giveUp("SDL audio");
    bufferFrames_ = kBufferFrames;
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_F32SYS, 2, bufferFrames_) != 0) {
        AudioLog(AudioLogLevel::Warning, std::string("the audio device refused a buffer of ") +
                                             std::to_string(kBufferFrames) + " frames (" + SDL_GetError() +
                                             "); trying " + std::to_string(kFallbackBufferFrames));
        bufferFrames_ = kFallbackBufferFrames;
        if (Mix_OpenAudio(kAudioSampleRate, AUDIO_F32SYS, 2, bufferFrames_) != 0) return giveUp("opening the device");
    }
    // The rate and the channel count may differ from the request; so, in principle, may the
    // format. Take what came.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if ((format != AUDIO_F32SYS && format != AUDIO_S16SYS) || rate <= 0 || channels <= 0) {
        Mix_CloseAudio();
        // Set after closing the device so that Fail, which reads SDL_GetError, logs this reason.
        SDL_SetError("unsupported output format 0x%x, %d Hz, %d channels", format, rate, channels);
        return giveUp("opening the device");
    }
    rate_ = rate;
    channels_ = channels;
    floatSamples_ = format == AUDIO_F32SYS;
    resampler_.reset();
    if (rate != kAudioSampleRate) resampler_.emplace(mixer, rate);
    // The hook may run as soon as it is installed, so everything Fill reads is set before it.
    mixer_ = &mixer;
    Mix_HookMusic(&SdlAudioDevice::Hook, this);
    return true;
}

void SdlAudioDevice::Close() {
    if (!IsOpen()) return;
    Mix_HookMusic(nullptr, nullptr);  // waits for a running hook to return
    Mix_CloseAudio();
    if (tapping_) {
        // Runs while tapping_ is still true, as OnFrame does nothing otherwise, and before the
        // file closes.
        OnFrame(0);   // what the thread caught last
        tapping_ = false;
        recording_.Close();
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    mixer_ = nullptr;
    deviceInUse = false;
}

void SdlAudioDevice::Hook(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->Fill(stream, bytes);
}

void SdlAudioDevice::Fill(uint8_t* stream, int bytes) {
    const int sampleBytes = floatSamples_ ? 4 : 2;
    // Stereo float takes 8 bytes a frame, so 2048 bytes make 256 frames.
    const int frames = bytes / (sampleBytes * channels_);
    float* chunk = staged_.data();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, static_cast<int>(kChunk));
        if (resampler_) resampler_->Pull(chunk, n);
        else mixer_->Mix(chunk, n);
        if (tapping_) {
            // If OnFrame holds the lock, this chunk is played but left out of the recording. With
            // room for 100 more samples, a chunk of 256 adds its first 100.
            std::unique_lock lock(tapLock_, std::try_to_lock);
            // A second of room was kept; a main thread that has not written it out for longer
            // (a stall) loses the overflow rather than make this thread wait or allocate.
            if (lock.owns_lock()) tapped_.insert(tapped_.end(), chunk, chunk + std::min<size_t>(size_t(n), tapped_.capacity() - tapped_.size()));
        }
        for (int i = 0; i < n; ++i) {
            // The mixer's limiter keeps the stream inside ±1; the guard only keeps a faulty
            // value from wrapping round the integer format.
            const float v = std::clamp(chunk[i], -1.0f, 1.0f);
            // Index of the frame's first sample: frame 259 in stereo starts at sample 518.
            const size_t frame = static_cast<size_t>(done + i) * static_cast<size_t>(channels_);
            for (int c = 0; c < channels_; ++c) {
                if (floatSamples_) {
                    std::memcpy(stream + (frame + static_cast<size_t>(c)) * 4, &v, 4);
                } else {
                    // Truncates toward zero: 0.5 gives 16383, and -1 gives -32767.
                    const int16_t s = static_cast<int16_t>(v * 32767.0f);
                    std::memcpy(stream + (frame + static_cast<size_t>(c)) * 2, &s, 2);
                }
            }
        }
        done += n;
    }
}

bool SdlAudioDevice::RecordTo(const std::string& path) {
    std::string error;
    if (!IsOpen() || !recording_.Open(path, rate_, error)) {
        AudioLog(AudioLogLevel::Warning, "No sound is recorded: " + (IsOpen() ? error : std::string("no audio output")));
        return false;
    }
    std::lock_guard lock(tapLock_);
    // Both buffers get the room because OnFrame swaps them, and each in turn is filled by the
    // audio thread.
    tapped_.reserve(size_t(rate_));
    writing_.reserve(size_t(rate_));
    tapping_ = true;
    return true;
}

void SdlAudioDevice::OnFrame(float) {
    if (!tapping_) return;
    {
        // Held for the swap alone; the disk write happens after it is released.
        std::lock_guard lock(tapLock_);
        tapped_.swap(writing_);
    }
    recording_.Write(writing_.data(), int(writing_.size()));
    // Keeps the capacity, so the next swap hands the audio thread an empty buffer with its room
    // intact.
    writing_.clear();
}

}  // namespace engine
