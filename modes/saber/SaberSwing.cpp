/*
 * Begin sets a swing's strength and direction, and Update then plays it frame by frame: an
 * envelope over time drives the body's tilt, the trail and the volume of two raised hum loops.
 * Past tilts are kept in a ring that the trail reads with a delay. SetSaberId has to come before
 * Begin for the swing to have sound, as it supplies the clips.
 */
#include "modes/saber/SaberSwing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "core/GameAssets.h"
#include "modes/saber/rules/SaberRules.h"

namespace propbox {

namespace {
// The saber's hum played `ratio` times higher, made on first use for each saber and ratio.
engine::AudioClipPtr RisingHum(int id, float ratio) {
    static std::map<std::pair<int, int>, engine::AudioClipPtr> made;
    // The ratio is keyed in whole thousandths, so 1.5 becomes 1500 and float noise cannot create a
    // second entry.
    const std::pair<int, int> key{id, int(std::lround(ratio * 1000))};
    if (auto it = made.find(key); it != made.end()) return it->second;
    engine::AudioClipPtr hum;
    if (const SaberSound* set = GameAssets::Get().audio.getSaberSound(id))
        for (const AudioData& d : set->data)
            if (d.audioType == AudioType::Idle_Saber) hum = d.audioClip;
    engine::AudioClipPtr clip;
    if (hum) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = hum->name + "_Rise" + std::to_string(key.second);
        c->SetSamples(saber_rules::PitchLoop(hum->Samples(), ratio));
        clip = std::move(c);
    }
    // A missing hum is stored as null too, so the search runs once for each key.
    made.emplace(key, clip);
    return clip;
}

void StartLoop(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!source || !clip) return;
    source->SetClip(clip);
    source->SetLoop(true);
    // Starts silent; Update raises the volume with the envelope.
    source->SetVolume(0);
    source->Play();
}
}  // namespace

void SaberSwing::SetSaberId(int id) {
    riseClip = RisingHum(id, kRiseLow);
    riseClipHigh = RisingHum(id, kRiseHigh);
}

void SaberSwing::Begin(float strength, float direction, bool withSound) {
    strength_ = std::clamp(strength, 0.0f, 1.0f);
    direction_ = direction < 0 ? -1.0f : 1.0f;
    t_ = 0;
    // A Begin during a swing restarts the clock but keeps the trail and its history. Only a fresh
    // swing fills the history with the current angle, so the trail cannot replay tilts from the
    // previous one.
    if (!active_) {
        history_.fill(angle_);
        ShowTrail(true);
    }
    active_ = true;
    AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr;
    if (withSound && riseClip && audio && audio->isInit && audio->isSoundOn) {
        // Loops that are already playing are left alone, as restarting them would cut the sound in
        // mid-swing.
        if (!rising_) {
            StartLoop(riseSource.Get(), riseClip);
            StartLoop(riseSourceHigh.Get(), riseClipHigh);
        }
        rising_ = true;
    }
}

// Ends only the sound; the tilt and trail run on until Finish.
void SaberSwing::Stop() {
    if (rising_) {
        if (engine::AudioSource* s = riseSource.Get()) s->Stop();
        if (engine::AudioSource* s = riseSourceHigh.Get()) s->Stop();
    }
    rising_ = false;
}

float SaberSwing::RiseVolume() const {
    const engine::AudioSource* s = riseSource.Get();
    return rising_ && s ? s->Volume() : 0.0f;
}

float SaberSwing::RiseVolumeHigh() const {
    const engine::AudioSource* s = riseSourceHigh.Get();
    return rising_ && s ? s->Volume() : 0.0f;
}

void SaberSwing::ShowTrail(bool on) {
    for (Ghost& g : trail)
        if (engine::Transform* m = g.mirror.Get()) m->GetSceneObject().SetActive(on);
}

void SaberSwing::Finish() {
    active_ = false;
    angle_ = 0;
    if (engine::Transform* b = body.Get()) b->SetLocalRotation({});
    ShowTrail(false);
    Stop();
}

void SaberSwing::Update() {
    if (!active_) return;
    t_ += engine::Time::DeltaTime();
    if (t_ >= kLength) {
        Finish();
        return;
    }
    const float env = saber_rules::SwingEnvelope(t_, kLength);
    // Even strength 0 reaches 40% of maxTilt. At strength 0.5 the peak is 0.4 + 0.3 = 70%, when
    // the envelope is 1. A positive direction gives a negative angle.
    angle_ = -direction_ * maxTilt * (0.4f + 0.6f * strength_) * env;
    if (engine::Transform* b = body.Get()) b->SetLocalRotation(engine::Quaternion::AngleAxis(angle_, {0, 0, 1}));
    head_ = (head_ + 1) % int(history_.size());
    // Has to be written before the trail loops below, which count back from head_.
    history_[size_t(head_)] = angle_;

    // Each trail step shows the tilt of a few frames ago, fainter the older it is and the
    // closer it is to where the blade is now.
    const int steps = int(trailPivots.size());
    for (int s = 0; s < steps; ++s) {
        int back = std::min((s + 1) * kTrailLag, int(history_.size()) - 1);
        // Adding the size before the modulo keeps the index from going negative: in a ring of 8,
        // head 1 and back 3 give 6. The clamp on back stops a long lag from wrapping past the
        // oldest entry.
        float past = history_[size_t((head_ - back + int(history_.size())) % int(history_.size()))];
        if (engine::Transform* p = trailPivots[size_t(s)].Get()) p->SetLocalRotation(engine::Quaternion::AngleAxis(past, {0, 0, 1}));
    }
    for (Ghost& g : trail) {
        engine::SpriteRenderer* r = g.sprite.Get();
        engine::Transform* blade = g.blade.Get();
        engine::Transform* mirror = g.mirror.Get();
        if (!r || !blade || !mirror) continue;
        engine::Transform& t = *mirror;
        t.SetLocalPosition(blade->LocalPosition());
        t.SetLocalRotation(blade->LocalRotation());
        t.SetLocalScale(blade->LocalScale());
        int back = std::min((g.step + 1) * kTrailLag, int(history_.size()) - 1);
        float past = history_[size_t((head_ - back + int(history_.size())) % int(history_.size()))];
        // Reaches full at a tilt difference of 5; a difference of 2 gives 0.4, and a still blade
        // hides its ghosts.
        float spread = std::min(1.0f, std::fabs(angle_ - past) / 5.0f);
        // With 3 steps the fades are 0.42, 0.28 and 0.14. The max guards against dividing by zero
        // when there are no pivots.
        float fade = 0.42f * (1.0f - float(g.step) / float(std::max(steps, 1)));
        engine::Color c = g.colorOf ? g.colorOf->color : engine::Color::White();
        r->color = {c.r, c.g, c.b, fade * spread};
    }
    if (rising_) {
        if (engine::AudioSource* s = riseSource.Get()) s->SetVolume(env * (0.15f + 0.3f * strength_));
        // Squaring the strength holds the higher loop back in weak swings: at 0.5 it peaks at 0.1
        // against 0.3 for the lower one, at 1 it is 0.4 against 0.45.
        if (engine::AudioSource* s = riseSourceHigh.Get()) s->SetVolume(env * 0.4f * strength_ * strength_);
    }
}

}  // namespace propbox
