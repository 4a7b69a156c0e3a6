/*
 * Lets the page pull mono sound out of the mixer: the exported functions at the end find the one
 * open device through g_device and pass their call on to it. Open registers the device before
 * telling the page to attach, so a call back already finds it ready. The page then reports state
 * and rate through SetRunning and fetches samples through Fill.
 */
#include "engine/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/Mixer.h"

EM_JS(void, propbox_js_audio_attach, (int bufferFrames, int rate), { Module.propbox.audioAttach(bufferFrames, rate); });
EM_JS(void, propbox_js_audio_detach, (), { Module.propbox.audioDetach(); });

namespace engine {

namespace {
WebAudioDevice* g_device = nullptr;
constexpr int kLargestBlock = 16384;   // the largest processor block Web Audio has
}  // namespace

WebAudioDevice::WebAudioDevice() = default;

WebAudioDevice::~WebAudioDevice() { Close(); }

WebAudioDevice* WebAudioDevice::Current() { return g_device; }

bool WebAudioDevice::Open(Mixer& mixer) {
    if (IsOpen()) return true;
    if (g_device) {
        AudioLog(AudioLogLevel::Warning, "a Web Audio output is already open; this one stays closed");
        return false;
    }
    mixer_ = &mixer;
    rate_ = kAudioSampleRate;
    running_ = false;
    g_device = this;
    propbox_js_audio_attach(kBufferFrames, kAudioSampleRate);
    return true;
}

void WebAudioDevice::Close() {
    // Keeps a device that never opened, or is closed already, from detaching the page's audio when
    // its destructor runs.
    if (!IsOpen()) return;
    propbox_js_audio_detach();
    if (g_device == this) g_device = nullptr;
    mixer_ = nullptr;
    running_ = false;
    resampler_.reset();
}

void WebAudioDevice::SetRunning(bool running, int rate) {
    if (!IsOpen()) return;
    // A rate of 0 or less changes neither rate nor resampler. A change to 44100 builds a
    // resampler; going back to kAudioSampleRate drops it, and Fill mixes directly again.
    if (rate > 0 && rate != rate_) {
        rate_ = rate;
        resampler_.reset();
        if (rate != kAudioSampleRate) resampler_.emplace(*mixer_, rate);
    }
    running_ = running;
}

const float* WebAudioDevice::Fill(int frames) {
    frames = std::clamp(frames, 0, kLargestBlock);
    // The buffer only grows, and growing may move it, so a pointer from an earlier Fill must not
    // be kept.
    if (int(block_.size()) < frames) block_.resize(size_t(frames));
    if (!IsOpen()) {
        std::fill(block_.begin(), block_.end(), 0.0f);
        return block_.data();
    }
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, Mixer::kBlockFrames);
        if (resampler_) resampler_->Pull(block_.data() + done, n);
        else mixer_->Mix(block_.data() + done, n);
        done += n;
    }
    return block_.data();
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void propbox_audio_running(int running, int rate) {
    if (auto* d = engine::WebAudioDevice::Current()) d->SetRunning(running != 0, rate);
}

EMSCRIPTEN_KEEPALIVE const float* propbox_audio_fill(int frames) {
    auto* d = engine::WebAudioDevice::Current();
    return d ? d->Fill(frames) : nullptr;
}

}  // extern "C"
