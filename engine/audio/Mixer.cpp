/*
 * Keeps two fixed pools, voices and layers, where a voice heads a list of layers linked by index
 * and a layer is one sounding clip. The control calls change both under mutex_. For each block,
 * Mix has Advance move that state to the block's end under the lock and note what to read in
 * renderVoices_ and renderItems_; Render then sums those notes without the lock. While it does,
 * rendering_ holds the block's serial, which keeps layer slots whose samples are being read from
 * being reused. Cut clips become fading tails that outlive their clip and even their voice's
 * handle.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioLog.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSlewPerFrame = 1.0f / Mixer::kFadeFrames;

float MoveToward(float from, float to, float maxStep) {
    if (from < to) return std::min(to, from + maxStep);
    return std::max(to, from - maxStep);
}

// Frames a voice still sounds while its gain slides from `gain` to 0.
int RampFrames(float gain) {
    // The small subtraction absorbs float rounding: a gain of 0.5 gives 48 frames of the 96, even
    // when the product lands a hair above 48.
    return static_cast<int>(std::ceil(gain * Mixer::kFadeFrames - 1e-4f));
}

// Skips 0 when the counter wraps, because generation 0 marks an empty handle.
uint32_t NextGeneration(uint32_t generation) {
    return generation + 1 == 0 ? 1 : generation + 1;
}

}  // namespace

Mixer::Mixer(Limits limits)
    : voices_(static_cast<size_t>(std::max(1, limits.voices))),
      layers_(static_cast<size_t>(std::max(1, limits.layers))),
      rendering_(0),
      limitOutput_(limits.limitOutput) {
    // A voice or layer adds at most one entry per block, so with this capacity reserved Advance
    // can push entries without allocating on the audio thread.
    renderVoices_.reserve(voices_.size());
    renderItems_.reserve(layers_.size());
}

// A draining voice is not found even by index, so its tails finish without any handle reaching
// them. Callers hold mutex_, and the pointer is good only while they do.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (!id.Valid() || id.index >= voices_.size()) return nullptr;
    Voice& voice = voices_[id.index];
    return voice.state == VoiceState::Live && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

// The acquire load pairs with the release store of 0 at the end of a block in Mix: once that 0 is
// seen, the block's reads of the samples are over and the slot may be changed. A renderedIn of 0
// means the slot has not been rendered, and must not match the idle value 0.
bool Mixer::InFlight(const Layer& layer) const {
    return layer.renderedIn != 0 && layer.renderedIn == rendering_.load(std::memory_order_acquire);
}

VoiceId Mixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    int chosen = -1;
    for (size_t i = 0; i < voices_.size() && chosen < 0; ++i) {
        if (voices_[i].state == VoiceState::Free) chosen = static_cast<int>(i);
    }
    // With no audio thread draining them, destroyed voices would never free up: end their
    // fading layers now, unless the block being rendered still reads them.
    for (size_t i = 0; i < voices_.size() && chosen < 0; ++i) {
        Voice& voice = voices_[i];
        if (voice.state != VoiceState::Draining) continue;
        bool busy = false;
        for (int l = voice.firstLayer; l >= 0; l = layers_[l].next) busy = busy || InFlight(layers_[l]);
        if (busy) continue;
        while (voice.firstLayer >= 0) EndLayer(voice.firstLayer);
        chosen = static_cast<int>(i);
    }
    if (chosen < 0) {
        if (!warnedVoices_) {
            AudioLog(AudioLogLevel::Warning, "mixer: all " + std::to_string(voices_.size()) +
                                                 " voices are in use; the new voice stays silent");
            warnedVoices_ = true;
        }
        return {};
    }
    Voice& voice = voices_[static_cast<size_t>(chosen)];
    // The generation is carried across the reset below; starting again from 0 would let old
    // handles to this slot match a new voice.
    const uint32_t generation = NextGeneration(voice.generation);
    voice = Voice{};
    voice.generation = generation;
    voice.state = VoiceState::Live;
    return {static_cast<uint32_t>(chosen), generation};
}

void Mixer::DestroyVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // Fading comes first because it decides the state set below: a voice with nothing playing, or
    // one already at gain 0, has no layers left and is free at once, while one with tails drains
    // until EndLayer removes the last.
    FadeOutLayers(*voice, true);
    voice->generation = NextGeneration(voice->generation);
    voice->state = voice->firstLayer < 0 ? VoiceState::Free : VoiceState::Draining;
}

// Returns a slot that belongs to no voice, or -1. The caller fills it in and then links it with
// AttachLayer, all under the same lock.
int Mixer::AllocateLayer() {
    const int count = static_cast<int>(layers_.size());
    // Ended layers let their samples go here, on the main thread, so that a clip's released
    // samples are freed once nothing sounds from them.
    for (Layer& l : layers_)
        if (!l.live && l.pcm && !InFlight(l)) {
            l.pcm.reset();
            l.clip.reset();
        }
    // The search starts after the slot handed out last, so slots are reused in rotation: with 4
    // slots and the cursor at 3 the order is 3, 0, 1, 2.
    auto scan = [&](auto&& usable) {
        for (int k = 0; k < count; ++k) {
            const int i = (layerCursor_ + k) % count;
            if (usable(layers_[i]) && !InFlight(layers_[i])) {
                layerCursor_ = (i + 1) % count;
                return i;
            }
        }
        return -1;
    };
    int chosen = scan([](const Layer& l) { return !l.live; });
    // Full: take over a fading tail, then a one-shot, rather than drop the newest sound.
    if (chosen < 0) chosen = scan([](const Layer& l) { return l.kind == LayerKind::Tail; });
    // A voice's own clip is not a candidate, so music or a loop is not cut to make room for
    // another sound.
    if (chosen < 0) chosen = scan([](const Layer& l) { return l.kind == LayerKind::OneShot; });
    if (chosen < 0) {
        if (!warnedLayers_) {
            AudioLog(AudioLogLevel::Warning, "mixer: " + std::to_string(count) +
                                                 " clips already sound at once; a clip is dropped");
            warnedLayers_ = true;
        }
        return -1;
    }
    // The audio thread can finish its block between two scans, so a slot skipped at first as in
    // flight may be picked later although it has already ended. Only a live one is still linked to
    // a voice.
    if (layers_[chosen].live) EndLayer(chosen);
    return chosen;
}

void Mixer::AttachLayer(int voiceIndex, int layerIndex) {
    Voice& voice = voices_[static_cast<size_t>(voiceIndex)];
    Layer& layer = layers_[static_cast<size_t>(layerIndex)];
    layer.voice = voiceIndex;
    layer.next = voice.firstLayer;
    layer.live = true;
    voice.firstLayer = layerIndex;
}

// Takes a layer out of its voice. Its clip reference stays until the slot is reused, so the
// audio thread never drops the last reference to a clip.
void Mixer::EndLayer(int layerIndex) {
    // Must run under the lock. It clears the layer's link, so a loop that goes on along the
    // voice's list has to read next beforehand. Ending the last layer of a draining voice also
    // returns that voice to the pool.
    Layer& layer = layers_[static_cast<size_t>(layerIndex)];
    Voice& voice = voices_[static_cast<size_t>(layer.voice)];
    int* link = &voice.firstLayer;
    while (*link >= 0 && *link != layerIndex) link = &layers_[static_cast<size_t>(*link)].next;
    if (*link == layerIndex) *link = layer.next;
    if (voice.clipLayer == layerIndex) voice.clipLayer = -1;
    layer.live = false;
    layer.next = -1;
    if (voice.state == VoiceState::Draining && voice.firstLayer < 0) voice.state = VoiceState::Free;
}

// Turns the clip, and the one-shots if asked, into tails of kFadeFrames. Layers that are tails
// already keep their own countdown, so repeated calls do not lengthen a fade.
void Mixer::FadeOutLayers(Voice& voice, bool oneShotsToo) {
    for (int l = voice.firstLayer; l >= 0;) {
        Layer& layer = layers_[static_cast<size_t>(l)];
        const int next = layer.next;
        if (layer.kind == LayerKind::Clip || (oneShotsToo && layer.kind == LayerKind::OneShot)) {
            if (voice.gain <= 0.0f) {
                EndLayer(l);  // already silent: nothing to fade
            } else {
                if (layer.kind == LayerKind::Clip) voice.clipLayer = -1;
                layer.kind = LayerKind::Tail;
                layer.fadeLeft = kFadeFrames;
            }
        }
        l = next;
    }
}

void Mixer::Play(VoiceId id, AudioClipPtr clip) {
    // The samples are taken (made, if the clip's set was not prepared) before the lock, so the
    // audio thread never waits for them.
    AudioClip::PcmPtr pcm = clip ? clip->Samples16() : nullptr;
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // The old clip is released before a slot is sought, so when the pool is full its tail can be
    // the one taken over. An empty clip gets this far too, and therefore still stops the old one
    // and ends the pause.
    FadeOutLayers(*voice, false);
    voice->paused = false;
    if (!pcm || pcm->empty()) return;
    const int l = AllocateLayer();
    if (l < 0) return;
    Layer& layer = layers_[static_cast<size_t>(l)];
    layer.clip = std::move(clip);
    layer.pcm = std::move(pcm);
    layer.position = 0;
    layer.fadeLeft = -1;
    layer.gain = 1.0f;
    layer.kind = LayerKind::Clip;
    AttachLayer(static_cast<int>(id.index), l);
    voice->clipLayer = l;
}

void Mixer::PlayOneShot(VoiceId id, AudioClipPtr clip, float volumeScale) {
    AudioClip::PcmPtr pcm = clip ? clip->Samples16() : nullptr;   // before the lock, as in Play
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr || !pcm || pcm->empty()) return;
    const int l = AllocateLayer();
    if (l < 0) return;
    Layer& layer = layers_[static_cast<size_t>(l)];
    layer.clip = std::move(clip);
    layer.pcm = std::move(pcm);
    layer.position = 0;
    layer.fadeLeft = -1;
    // Negative scales count as 0, but there is no upper bound: a one-shot may be louder than its
    // voice's volume.
    layer.gain = std::max(0.0f, volumeScale);
    layer.kind = LayerKind::OneShot;
    AttachLayer(static_cast<int>(id.index), l);
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // A voice paused for longer than its ramp has reached gain 0, so its layers end here at once;
    // otherwise they become tails.
    FadeOutLayers(*voice, true);
    voice->paused = false;
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Only the flag changes here; Advance slides the gain to 0 and then holds the layers'
    // positions.
    if (Voice* voice = Find(id)) voice->paused = true;
}

void Mixer::UnPause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) voice->paused = false;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) voice->loop = loop;
}

namespace {
// A voice that plays nothing yet takes a new volume or mute at once: its first clip then starts
// at that level instead of gliding there from the old one (a muted music would blip).
void SnapWhenSilent(float& gain, int firstLayer, float target) {
    if (firstLayer < 0) gain = target;
}
}  // namespace

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
        // The target has to follow the same rule as in Advance, or the level set here would be
        // moved again by the next block.
        SnapWhenSilent(voice->gain, voice->firstLayer, voice->paused || voice->muted ? 0.0f : voice->volume);
    }
}

void Mixer::SetMute(VoiceId id, bool muted) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->muted = muted;
        SnapWhenSilent(voice->gain, voice->firstLayer, voice->paused || voice->muted ? 0.0f : voice->volume);
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    if (voice == nullptr) return false;
    for (int l = voice->firstLayer; l >= 0; l = layers_[static_cast<size_t>(l)].next) {
        if (layers_[static_cast<size_t>(l)].kind != LayerKind::Tail) return true;
    }
    return false;
}

bool Mixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->paused;
}

bool Mixer::IsLooping(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->loop;
}

bool Mixer::IsMuted(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->muted;
}

float Mixer::Volume(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->volume : 0.0f;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

// Moves every voice on by `frames` under the lock. With `render`, it also records what the
// block must read (raw sample pointers kept alive by the layers) for Render to use unlocked.
void Mixer::Advance(int frames, bool render) {
    uint64_t serial = 0;
    if (render) {
        serial = ++block_;
        renderVoices_.clear();
        renderItems_.clear();
    }
    const float maxStep = static_cast<float>(frames) * kSlewPerFrame;
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& voice = voices_[v];
        if (voice.state == VoiceState::Free) continue;
        const float target = voice.paused || voice.muted ? 0.0f : voice.volume;
        if (voice.firstLayer < 0) {
            // With no layers there is nothing to hear, so the gain jumps to its target and the
            // next clip starts at full level without a ramp.
            voice.gain = target;
            continue;
        }
        const float from = voice.gain;
        // A paused voice moves on only while its gain falls. From gain 0.5, a block of 256 frames
        // advances the clip by 48, and later blocks by 0, so UnPause resumes right where the sound
        // died away.
        const int voiceFrames = voice.paused ? std::min(frames, RampFrames(from)) : frames;
        const bool audible = from > 0.0f || target > 0.0f;
        voice.gain = MoveToward(from, target, maxStep);

        // The target is stored rather than the gain reached by the block's end. ApplyGain slews at
        // the same rate, so both agree: going from 0 to 1 in a 64-frame block, each ends at 64/96.
        RenderVoice renderVoice{from, target, static_cast<int>(renderItems_.size()), 0};
        for (int l = voice.firstLayer; l >= 0;) {
            Layer& layer = layers_[static_cast<size_t>(l)];
            const int next = layer.next;
            const int64_t length = static_cast<int64_t>(layer.pcm->size());
            // Read anew for each block, which is how SetLoop takes effect on a clip that is
            // already playing.
            const bool loop = layer.kind == LayerKind::Clip && voice.loop;
            int n = voiceFrames;
            if (layer.fadeLeft >= 0) n = std::min(n, layer.fadeLeft);
            if (!loop) n = static_cast<int>(std::min<int64_t>(n, length - layer.position));
            if (render && audible && n > 0) {
                // A tail resumes its fade where the last block left it: with 40 of the 96 frames
                // left it starts at 40/96.
                const float fade = layer.fadeLeft >= 0
                                       ? static_cast<float>(layer.fadeLeft) / kFadeFrames
                                       : 1.0f;
                renderItems_.push_back({layer.pcm->data(), length, layer.position, n,
                                        loop, layer.gain / AudioClip::kFullScale, fade,
                                        layer.fadeLeft >= 0 ? kSlewPerFrame : 0.0f});
                ++renderVoice.itemCount;
                // Marked before the layer may be ended below, so that a slot whose clip finishes
                // in this block is not reused while Render still reads its samples.
                layer.renderedIn = serial;
            }
            layer.position += n;
            // The remainder keeps the overshoot: in a clip of 1000 samples, position 900 plus 256
            // frames becomes 156. It also covers a Skip that spans several repeats.
            if (loop) layer.position %= length;
            if (layer.fadeLeft >= 0) layer.fadeLeft -= n;
            // A layer ends when its fade runs out, when a clip that does not loop reaches its last
            // sample, or when it is a tail on a paused voice that has gone silent. Without the
            // last case such a tail would be held for the length of the pause, keeping its slot.
            const bool ended = layer.fadeLeft == 0 || (!loop && layer.position >= length) ||
                               (layer.fadeLeft > 0 && voiceFrames == 0);
            if (ended) EndLayer(l);
            l = next;
        }
        if (renderVoice.itemCount > 0) renderVoices_.push_back(renderVoice);
    }
    // Relaxed is enough because the lock is still held: the main thread checks InFlight under the
    // same mutex and so sees this serial.
    if (render) rendering_.store(serial, std::memory_order_relaxed);
}

void Mixer::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // Render works in voiceBuffer_, which holds kBlockFrames samples, so longer requests are
    // split: 600 frames become 256, 256 and 88. Control calls can get the lock between blocks.
    for (int done = 0; done < frames; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, frames - done);
        float masterFrom = 0.0f;
        float masterTo = 0.0f;
        {
            std::lock_guard lock(mutex_);
            Advance(n, true);
            masterFrom = masterGain_;
            masterTo = masterVolume_;
            masterGain_ = MoveToward(masterFrom, masterTo, static_cast<float>(n) * kSlewPerFrame);
        }
        Render(out + done, n, masterFrom, masterTo);
        rendering_.store(0, std::memory_order_release);
    }
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Without rendering there is no buffer to fit, so the whole span is taken in one step, and the
    // render lists and rendering_ stay untouched.
    Advance(frames, false);
    masterGain_ = MoveToward(masterGain_, masterVolume_, static_cast<float>(frames) * kSlewPerFrame);
}

namespace {

// out[i] *= or += the gain sliding from `from` to `to` at the mixer's slew rate.
template <bool kAccumulate>
void ApplyGain(float* out, const float* in, int frames, float from, float to) {
    int i = 0;
    if (from != to) {
        // From 1.0 to 0.5 the ramp lasts 48 frames, and the loop after it applies the constant
        // 0.5. If rounding adds a frame, MoveToward clamps it to the target.
        const int ramp = std::min(frames, static_cast<int>(std::ceil(std::fabs(to - from) *
                                                                     Mixer::kFadeFrames)));
        for (; i < ramp; ++i) {
            const float gain = MoveToward(from, to, static_cast<float>(i + 1) * kSlewPerFrame);
            if constexpr (kAccumulate) out[i] += in[i] * gain;
            else out[i] = in[i] * gain;
        }
    }
    for (; i < frames; ++i) {
        if constexpr (kAccumulate) out[i] += in[i] * to;
        else out[i] = in[i] * to;
    }
}

}  // namespace

// Reads only the lists that Advance filled, not voices_ or layers_, which the main thread may be
// changing meanwhile. Layers are summed per voice first, so the voice's gain ramp is applied once
// to all of them.
void Mixer::Render(float* out, int frames, float masterFrom, float masterTo) {
    std::fill(out, out + frames, 0.0f);
    float* buffer = voiceBuffer_.data();
    for (const RenderVoice& voice : renderVoices_) {
        std::fill(buffer, buffer + frames, 0.0f);
        for (int k = 0; k < voice.itemCount; ++k) {
            const RenderItem& item = renderItems_[static_cast<size_t>(voice.firstItem + k)];
            int64_t position = item.position;
            float fade = item.fade;
            for (int done = 0; done < item.frames;) {
                // Each run stops at the clip's end, so the inner loops need no wrap test. A
                // looping clip of 1000 samples at position 900 fills 256 frames in runs of 100 and
                // 156.
                const int run = static_cast<int>(
                    std::min<int64_t>(item.frames - done, item.length - position));
                const int16_t* src = item.data + position;
                float* dst = buffer + done;
                if (item.fadeStep == 0.0f) {
                    for (int i = 0; i < run; ++i) dst[i] += static_cast<float>(src[i]) * item.gain;
                } else {
                    for (int i = 0; i < run; ++i) {
                        dst[i] += static_cast<float>(src[i]) * item.gain * fade;
                        fade -= item.fadeStep;
                    }
                }
                done += run;
                position += run;
                // Only a looping item has frames left at this point, since Advance cut the others
                // to what remained of their clip.
                if (position == item.length) position = 0;
            }
        }
        ApplyGain<true>(out, buffer, frames, voice.gainFrom, voice.gainTo);
    }
    // Scales in place, and is skipped when the master gain stays at 1. It precedes the limiter, so
    // the limiter reacts to the level that is really sent out.
    if (masterFrom != 1.0f || masterTo != 1.0f) ApplyGain<false>(out, out, frames, masterFrom, masterTo);
    if (limitOutput_) limiter_.Process(out, frames);
}

}  // namespace engine
