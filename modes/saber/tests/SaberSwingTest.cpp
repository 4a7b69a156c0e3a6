// Swinging a lit saber: a shake of the phone (or the desktop's shake) or a fast drag of the
// finger that holds it, at most once a quarter second; an unlit saber does nothing.
#include <cmath>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/AudioSource.h"
#include "modes/saber/SaberSwing.h"
#include "modes/saber/tests/SaberWorld.h"

using namespace propbox;
using saber_tests::SaberWorld;

namespace {

class SaberSwinging : public SaberWorld {
protected:
    void SetUp() override { Boot(); }
    int Swings() const { return Events("vibrate:100"); }
    SaberSwing& Motion() { return *Saber()->swing; }
    // One frame of a sideways jolt of `g` in the screen's plane.
    void Jolt(float g) {
        E().GetInput().FeedAcceleration({g, -1, 0});
        RunFrames(1);
        E().GetInput().FeedAcceleration({0, -1, 0});
    }
    // Drags the finger holding the press area by `dx` canvas units over `seconds`.
    void DragBy(float dx, float seconds) {
        engine::Vector2 at = E().GetInput().PointerPosition();
        const float perUnit = float(E().ScreenWidth()) / 1080.0f;
        const int frames = std::max(1, int(seconds * 60 + 0.5f));
        for (int i = 1; i <= frames; ++i) {
            E().GetInput().FeedPointerMove(at + engine::Vector2{dx * perUnit * float(i) / float(frames), 0});
            RunFrames(1);
        }
    }
};

}  // namespace

TEST_F(SaberSwinging, AShakeSwingsALitSaberAtMostOnceAQuarterSecond) {
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    Shake();   // eight frames of ±3 g: one swing
    EXPECT_EQ(Swings(), 1);
    EXPECT_TRUE(Motion().Swinging());
    RunSeconds(0.05f);
    Jolt(3);   // 0.2 s after it
    EXPECT_EQ(Swings(), 1) << "too soon after the last swing";
    RunSeconds(0.1f);
    Jolt(-3);
    EXPECT_EQ(Swings(), 2);
    EXPECT_GT(Motion().Tilt(), 0) << "a swing to the left tilts the blade left";
    Jolt(2.0f);
    RunSeconds(0.3f);
    Jolt(2.0f);
    EXPECT_EQ(Swings(), 2) << "two g is not a shake";
    Release();
}

TEST_F(SaberSwinging, AnUnlitSaberNeitherSoundsNorMovesWhenShaken) {
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    device->Open(engine::AudioSystem::GetMixer());
    engine::RecordingAudioDevice* recorder = device.get();
    engine::AudioSystem::SetDevice(std::move(device));
    OpenSaber(kGuardian);
    RunSeconds(0.3f);
    recorder->Pump(engine::kAudioSampleRate);
    Shake();
    Saber()->EventShakeItem();
    EXPECT_EQ(Swings(), 0);
    EXPECT_FALSE(Motion().Swinging());
    EXPECT_FLOAT_EQ(Motion().Tilt(), 0);
    const int n = engine::kAudioSampleRate / 4;
    const float* out = recorder->Pump(n);
    float peak = 0;
    for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(out[i]));
    EXPECT_LT(peak, 1e-4f) << "silence";

    // And a saber put out in the middle of a swing lets its rising hum go.
    HoldBlade();
    RunSeconds(0.3f);
    Shake();
    EXPECT_GT(Motion().RiseVolume(), 0);
    Release();
    EXPECT_EQ(Motion().RiseVolume(), 0);
    EXPECT_FALSE(Saber()->swing->riseSource->IsPlaying());
    engine::AudioSystem::SetDevice(nullptr);
}

TEST_F(SaberSwinging, TheBladeTiltsWithAFadingTrailAndTheHumRisesForTheLengthOfTheSwing) {
    OpenSaber(kTwinstar);
    HoldBlade();
    RunSeconds(0.3f);
    SaberSwing& m = Motion();
    ASSERT_FALSE(m.trail.empty());
    for (auto& g : m.trail) EXPECT_FALSE(g.mirror->GetSceneObject().ActiveSelf()) << "no trail at rest";
    Jolt(-4);
    RunSeconds(0.08f);
    EXPECT_GT(m.Tilt(), 10) << "tilted towards the swing";
    bool trailShows = false;
    for (auto& g : m.trail) trailShows |= g.mirror->GetSceneObject().ActiveSelf() && g.sprite->color.a > 0.05f;
    EXPECT_TRUE(trailShows);
    EXPECT_EQ(m.trail.front().sprite->color.r, Saber()->glowSR->color.r) << "the trail has the blade's colour";
    const float lowAtPeak = m.RiseVolume(), highAtPeak = m.RiseVolumeHigh();
    EXPECT_GT(lowAtPeak, 0.2f);
    EXPECT_GT(highAtPeak, 0.2f) << "a strong swing brings in the higher hum";
    EXPECT_TRUE(m.riseSource->IsPlaying() && m.riseSource->Loop());
    RunSeconds(0.4f);
    EXPECT_FALSE(m.Swinging());
    EXPECT_FLOAT_EQ(m.Tilt(), 0) << "back upright";
    for (auto& g : m.trail) EXPECT_FALSE(g.mirror->GetSceneObject().ActiveSelf());
    EXPECT_EQ(m.RiseVolume(), 0);
    EXPECT_TRUE(Saber()->IsOn) << "still lit: only the swing ended";

    // A gentler swing rises less, and more of the lower hum than of the higher.
    Jolt(-2.4f);
    RunSeconds(0.08f);
    EXPECT_LT(m.RiseVolume(), lowAtPeak);
    EXPECT_LT(m.RiseVolumeHigh(), highAtPeak * 0.5f);
    Release();
}

TEST_F(SaberSwinging, AFastDragOfTheHoldingFingerSwingsAndASlowOneDoesNot) {
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    DragBy(200, 0.5f);   // 400 units a second
    EXPECT_EQ(Swings(), 0);
    DragBy(-300, 0.1f);   // 3000 units a second, to the left
    EXPECT_EQ(Swings(), 1);
    EXPECT_GT(Motion().Tilt(), 0);
    DragBy(300, 0.1f);   // straight back: within the quarter second
    EXPECT_EQ(Swings(), 1);
    RunSeconds(0.2f);
    DragBy(300, 0.1f);
    EXPECT_EQ(Swings(), 2);
    EXPECT_TRUE(Saber()->IsOn) << "the finger is still on the press area";
    Release();
    RunSeconds(0.3f);
    Hold("ScreenSaberSimulation/TopBar/btnBack");   // a finger that did not light the saber
    DragBy(-400, 0.1f);
    EXPECT_EQ(Swings(), 2);
    Release();
}

TEST_F(SaberSwinging, TheVibrationSwitchAndTheSavedShakeSwitchAreObeyed) {
    settings->SetVibration(false);
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    Shake();
    EXPECT_EQ(Swings(), 0) << "no vibration";
    EXPECT_TRUE(Motion().Swinging()) << "the swing still shows";
    RunSeconds(0.5f);
    settings->SetVibration(true);
    user->SetShake(false);
    Shake();
    EXPECT_EQ(Swings(), 0) << "shaking is switched off";
    DragBy(-400, 0.1f);
    EXPECT_EQ(Swings(), 1) << "a drag still swings";
    Release();
}
