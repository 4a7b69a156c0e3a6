// AudioClip.h — a named piece of mono PCM at the mixer's rate, shared read-only between the
// clip table, the voices that play it and the audio thread. A clip made from a recipe holds its
// samples only while they are wanted: they are made when first asked for (or ahead, when its set
// is prepared), may be let go again, and a voice playing them keeps its own reference.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;  // every clip and the mixer run at this rate

// Mono 16-bit PCM: half the memory of float samples, which counts over the few hundred clips
// of the app (a phone keeps the ones in use resident).
struct AudioClip {
    static constexpr float kFullScale = 32768.0f;   // so that k / 2^n steps are exact
    using Pcm = std::vector<int16_t>;
    using PcmPtr = std::shared_ptr<const Pcm>;

    std::string name;

    AudioClip() = default;
    // A clip whose samples `render` makes when they are first asked for, and again after a
    // Release. `render` may run on any thread.
    AudioClip(std::string clipName, std::function<Pcm()> render) : name(std::move(clipName)), render_(std::move(render)) {}
    // The same, its samples already made (they are made again only after a Release).
    AudioClip(std::string clipName, std::function<Pcm()> render, Pcm made) : AudioClip(std::move(clipName), std::move(render)) {
        Store(std::make_shared<const Pcm>(std::move(made)));
    }
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The samples, made now when the clip can make them and holds none (empty for a silent
    // clip). Whoever keeps the pointer keeps the samples, whatever happens to the clip.
    PcmPtr Samples16() const {
        std::lock_guard lock(mutex_);
        if (!pcm_ && render_) Store(std::make_shared<const Pcm>(render_()));
        return pcm_ ? pcm_ : Empty();
    }
    bool Held() const {
        std::lock_guard lock(mutex_);
        return pcm_ != nullptr;
    }
    size_t HeldBytes() const {
        std::lock_guard lock(mutex_);
        return pcm_ ? pcm_->size() * sizeof(int16_t) : 0;
    }
    // Lets the samples go when they can be made again; the bytes this freed in the clip (a voice
    // still playing them keeps them until it ends).
    size_t Release() const {
        std::lock_guard lock(mutex_);
        if (!render_ || !pcm_) return 0;
        const size_t bytes = pcm_->size() * sizeof(int16_t);
        pcm_.reset();
        return bytes;
    }

    // Frames and seconds are known once the samples were made (made now if never).
    int64_t Frames() const {
        const int64_t known = frames_.load(std::memory_order_acquire);
        return known >= 0 ? known : static_cast<int64_t>(Samples16()->size());
    }
    double Seconds() const { return static_cast<double>(Frames()) / kAudioSampleRate; }
    float Sample(size_t i) const { return static_cast<float>((*Samples16())[i]) / kFullScale; }

    // Samples in [-1, 1) (beyond it clipped), rounded to the nearest step; a clip set this way is
    // never let go.
    void SetSamples(const std::vector<float>& samples) {
        auto pcm = std::make_shared<const Pcm>(Quantise(samples));
        std::lock_guard lock(mutex_);
        render_ = nullptr;
        Store(std::move(pcm));
    }
    static Pcm Quantise(const std::vector<float>& samples) {
        Pcm pcm(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            const float scaled = std::clamp(samples[i], -1.0f, 1.0f) * kFullScale;
            pcm[i] = static_cast<int16_t>(std::clamp(std::lround(scaled), -32768L, 32767L));
        }
        return pcm;
    }
    std::vector<float> Samples() const {
        const PcmPtr pcm = Samples16();
        std::vector<float> out(pcm->size());
        for (size_t i = 0; i < pcm->size(); ++i) out[i] = static_cast<float>((*pcm)[i]) / kFullScale;
        return out;
    }

private:
    static const PcmPtr& Empty() {
        static const PcmPtr none = std::make_shared<const Pcm>();
        return none;
    }
    void Store(PcmPtr pcm) const {
        frames_.store(static_cast<int64_t>(pcm->size()), std::memory_order_release);
        pcm_ = std::move(pcm);
    }

    mutable std::mutex mutex_;
    std::function<Pcm()> render_;
    mutable PcmPtr pcm_;
    mutable std::atomic<int64_t> frames_{-1};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
