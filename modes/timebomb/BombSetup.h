// BombSetup.h — the countdown of one bomb: its time in seconds, shown as minutes and seconds;
// once armed it counts down on game time (not while the app is paused) with a tick at every
// whole second, the fast tick at 3 s and below, then explodes: sound, heavy haptic, torch
// flash and the OnExplodeBomb event. OnInit sets it up again at 10 s.
#pragma once

#include <any>
#include <string>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace propbox::TimeBomb {

class BombSetup : public engine::Component {
    PROPBOX_TYPE_NAME(BombSetup)
public:
    static constexpr float kTorchFlash = 0.05f;   // seconds the torch lights at the explosion

    float time = 10;                           // seconds left (or set, before arming)
    engine::AudioClipPtr tickyAudio;           // tick above 3 s
    engine::AudioClipPtr explodeAudio;
    engine::AudioClipPtr speedUpTickyAudio;    // tick at 3 s and below
    engine::AudioClipPtr buttonAudio;          // a time adjustment
    engine::AudioClipPtr bombActionAudio;      // arming
    engine::AudioClipPtr brokenAudio;          // authored; the explosion effect plays its own
    engine::Handle<engine::Text> text;         // the minutes-and-seconds display, or none
    engine::Handle<engine::SceneObject> panelTutorial;
    bool startedCountdown = false;
    float previousSecond = 0;                  // whole seconds left after the latest frame
    float currentSecond = 0;                   // whole second of the latest tick (or of the arming)
    bool exploded = false;

    void OnInit();                             // set up again: 10 s, not armed; posts InitBomb
    void StartCountDown();                     // arms; nothing when armed already
    void ChangeTime(float step);               // before arming, within the limits
    void ChangeTimeClock(int step) { time = float(step); }   // the dial's setter
    static std::string DisplayTime(float timerValue);
    void ActiveByOneClick(float seconds);      // sets the time and arms
    void OncLoseClick();                       // hides the tutorial panel

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return startedCountdown ? 0 : kNoFrameNeeded; }
    void OnDestroy() override;

private:
    void Explode();
    void OnActiveBomb(std::any arg);
    void ShowTime();
    double armedTime_ = 0, elapsed_ = 0;
    long long armedFrame_ = -1;   // the countdown starts with the frame after the arming
    long shownSecond_ = -1;       // what the display shows, rewritten only when it changes
    bool listening_ = false;
};

}  // namespace propbox::TimeBomb
