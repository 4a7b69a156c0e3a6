/*
 * Runs one bomb from setting its time to its explosion. Keys or the ActiveBomb event set the time
 * and arm it; Update then derives the remaining time from the armed time and the elapsed seconds,
 * and TimeBombRules decides from the values before and after each frame whether to tick or
 * explode. startedCountdown gates both ends: while it is set, time steps and new arming are
 * refused.
 */
#include "modes/timebomb/BombSetup.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "engine/core/Tweens.h"
#include "engine/devices/Devices.h"
#include "modes/timebomb/Explode.h"
#include "modes/timebomb/rules/TimeBombRules.h"
#include "services/ModeServices.h"

namespace propbox::TimeBomb {

namespace {
void PlayBomb(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = ModeServices::Audio(); clip && audio) audio->PlaySoundBomb(clip, false);
}
}  // namespace

void BombSetup::OnInit() {
    startedCountdown = false;
    time = TimeBombRules::kStartTime;
    exploded = false;
    armedFrame_ = -1;
    ShowTime();
    ModeServices::Post(EventID::InitBomb);
}

void BombSetup::StartCountDown() {
    if (startedCountdown) return;
    previousSecond = time;
    currentSecond = std::floor(time);
    // The starting point stays fixed while elapsed_ grows, so the remaining time is always a
    // difference of these two and not a float reduced frame by frame.
    armedTime_ = time;
    elapsed_ = 0;
    // Update waits for a later frame than this one, so the delta of the arming frame is not taken
    // off the time.
    armedFrame_ = engine::Time::FrameCount();
    PlayBomb(bombActionAudio);
    startedCountdown = true;
}

void BombSetup::ChangeTime(float step) {
    // A refused step leaves the time alone and makes no sound.
    if (!TimeBombRules::TakesTimeStep(startedCountdown, time, step)) return;
    PlayBomb(buttonAudio);
    time = TimeBombRules::TimeAfterStep(time, step);
}

std::string BombSetup::DisplayTime(float timerValue) { return TimeBombRules::DisplayTime(timerValue); }

// Writes the time without the step rules, then arms; OnActiveBomb checks for a running countdown
// before calling it.
void BombSetup::ActiveByOneClick(float seconds) {
    time = seconds;
    StartCountDown();
}

void BombSetup::OncLoseClick() {
    if (engine::SceneObject* p = panelTutorial.Get()) p->SetActive(false);
}

void BombSetup::Start() {
    exploded = false;
    // The bomb with id 0 is unlocked from the first bomb ever shown.
    if (ModeServices::GetPref("tb_first") == 0) {
        ModeServices::SetPref("tb_first", 1);
        if (DataBombUser* settings = ModeServices::Settings()) settings->UnlockMode(0);
    }
    // The flag keeps the handler registered once even if Start runs again, and tells OnDestroy
    // whether there is anything to remove.
    if (!listening_) {
        ModeServices::Listen(EventID::ActiveBomb, EventHandler(this, &BombSetup::OnActiveBomb));
        listening_ = true;
    }
    ShowTime();
}

void BombSetup::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::ActiveBomb, EventHandler(this, &BombSetup::OnActiveBomb));
    listening_ = false;
}

void BombSetup::OnActiveBomb(std::any arg) {
    // Yields null unless the event carries exactly a float, so an int or double payload is
    // ignored.
    const float* seconds = std::any_cast<float>(&arg);
    if (!seconds || startedCountdown) return;   // a running countdown takes no new time
    ActiveByOneClick(*seconds);
}

void BombSetup::ShowTime() {
    engine::Text* label = text.Get();
    if (!label) return;
    long whole = TimeBombRules::WholeSeconds(time);
    // The label is rewritten only when the whole second changes or the label is empty, which lets
    // Update call this every frame cheaply.
    if (whole == shownSecond_ && !label->text.empty()) return;
    shownSecond_ = whole;
    char display[12];
    label->text.assign(display, TimeBombRules::DisplayTime(time, display));
}

void BombSetup::Update() {
    if (startedCountdown && engine::Time::FrameCount() > armedFrame_ && !GetSceneObject().GetEngine().Paused()) {
        // Armed at 10 with a frame of 0.5 s, before is 10 and after 9.5, so time becomes 9.5 and
        // previousSecond 9. While the engine is paused elapsed_ stands still.
        const double before = armedTime_ - elapsed_;
        elapsed_ += double(engine::Time::DeltaTime());
        const double after = armedTime_ - elapsed_;
        TimeBombRules::Frame frame = TimeBombRules::CountdownFrame(before, after);
        // Once a frame has begun at or below zero, time keeps its last value.
        if (before > 0) {
            time = float(after);
            previousSecond = float(std::floor(after));
        }
        if (frame.Tick()) {
            PlayBomb(frame.fast ? speedUpTickyAudio : tickyAudio);
            currentSecond = float(frame.second);
        }
        if (frame.explode) Explode();
    }
    ShowTime();
}

void BombSetup::Explode() {
    // Lets one explosion through until OnInit or Start clears the flag.
    if (exploded) return;
    PlayBomb(explodeAudio);
    if (propbox::Explode* fx = GetSceneObject().GetComponent<propbox::Explode>()) fx->Play();
    ModeServices::Post(EventID::OnExplodeBomb);
    DataBombUser* settings = ModeServices::Settings();
    if (settings && settings->HasVibration()) engine::Devices::GetHaptics().Impact(engine::HapticImpact::Heavy);
    if (settings && settings->HasFlashOn() && engine::Devices::GetCamera().HasBackCamera()) {
        engine::Devices::GetCamera().SetTorch(true);
        // On real time, and not tied to the bomb: the torch goes off even when the bomb is gone.
        engine::Tweens::DetachedCall(kTorchFlash, [] { engine::Devices::GetCamera().SetTorch(false); });
    }
    // Ends the counting in Update; the time keys are no longer refused on account of a running
    // countdown.
    startedCountdown = false;
    exploded = true;
}

}  // namespace propbox::TimeBomb
