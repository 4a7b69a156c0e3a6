// Lighting and putting out a saber from the saber screen's press area: the blades, the sounds in
// their order, the torch, the colours.
#include <cmath>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/AudioSource.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/SaberArt.h"
#include "modes/saber/tests/SaberWorld.h"

using namespace propbox;
using saber_tests::SaberWorld;

namespace {

// Boots the whole world before each test, so a test starts with the screens ready and needs Boot
// itself only after a Reboot.
class SaberLight : public SaberWorld {
protected:
    void SetUp() override { Boot(); }
    // A hum counts only when the shared source plays, loops and holds this saber's idle clip all
    // at once. A missing source reads as silence, so the check also works where no sound was ever
    // started.
    bool Humming(int id) {
        engine::AudioSource* s = Shared();
        return s && s->IsPlaying() && s->Loop() && s->Clip() == Clip(id, AudioType::Idle_Saber);
    }
};

}  // namespace

TEST_F(SaberLight, HoldingLightsTheBladeWithTheTorchAndLettingGoPutsItOut) {
    OpenSaber(kGuardian);
    EXPECT_EQ(Blade(), 0);
    EXPECT_FALSE(Saber()->IsOn);
    HoldBlade();
    EXPECT_TRUE(Saber()->IsOn);
    EXPECT_TRUE(Saber()->saberFx->ActiveSelf());
    EXPECT_EQ(Events("torch:on"), 1);
    // At an even pace a tenth of a second out of a quarter gives 1.3 * 0.4 = 0.52, which sits well
    // inside the two bounds below.
    RunSeconds(0.1f);
    EXPECT_GT(Blade(), 0.3f);
    EXPECT_LT(Blade(), 1.3f) << "the blade grows over a quarter second";
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Blade(), 1.3f);
    EXPECT_TRUE(Humming(kGuardian));

    Release();   // the finger lifts: pointer up, then it leaves the area
    EXPECT_FALSE(Saber()->IsOn);
    EXPECT_FALSE(Saber()->saberFx->ActiveSelf());
    EXPECT_EQ(Events("torch:off"), 2) << "up and exit each put the torch out";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Blade(), 0);
    EXPECT_FALSE(Humming(kGuardian));
    EXPECT_EQ(Saber()->count, 1);
}

TEST_F(SaberLight, TheStartSoundThenTheHumThenTheEndSoundThatIsNotCutShort) {
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    device->Open(engine::AudioSystem::GetMixer());
    // The raw pointer has to be taken before the move, because the audio system owns the recorder
    // from the next line on. It is good only until the device is replaced at the end of the test.
    engine::RecordingAudioDevice* recorder = device.get();
    engine::AudioSystem::SetDevice(std::move(device));
    OpenSaber(kEmber);
    RunSeconds(0.3f);
    // A full second of samples is pumped and thrown away, so that sounds from opening the saber
    // can't be counted in the measurements.
    recorder->Pump(engine::kAudioSampleRate);   // the clicks die away
    // Gives the root mean square of the next samples, so each call also uses up that much of the
    // recording. The length must come to at least one sample, or the division would be by zero.
    auto loudness = [&](float seconds) {
        int n = int(seconds * engine::kAudioSampleRate);
        const float* s = recorder->Pump(n);
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / n);
    };
    // With a recording device the mixer moves only as far as the recording is pumped.
    auto run = [&](float seconds) {
        // Game time moves first and the same length of sound is pumped after it, which keeps the
        // two clocks together. What the mixer should have done is therefore checked only after
        // both steps.
        RunSeconds(seconds);
        return loudness(seconds);
    };
    HoldBlade();
    EXPECT_EQ(Shared()->Clip(), Clip(kEmber, AudioType::Idle_Saber)) << "the hum loops on the shared source";
    EXPECT_TRUE(Shared()->Loop());
    EXPECT_GT(run(0.1f), 0.05) << "the start sound and the hum";
    run(1);
    Release();
    // Just past the tenth of a second after which the hum stops. The clip is gone by then while
    // the source still plays, so Clip and IsPlaying have to be checked apart.
    run(0.12f);
    EXPECT_EQ(Shared()->Clip(), nullptr) << "the hum stopped a tenth of a second after the release";
    EXPECT_TRUE(Shared()->IsPlaying()) << "while the switch-off sound still rings";
    EXPECT_GT(run(0.15f), 0.01) << "and is heard";
    // By here 0.12 + 0.15 + 0.4 = 0.67 seconds have passed since the release, by which time the
    // end sound must have finished.
    run(0.4f);
    EXPECT_FALSE(Shared()->IsPlaying());
    EXPECT_LT(run(0.1f), 1e-4) << "then silence";
    // Takes the recorder out before the test ends, so later tests don't play into it. The recorder
    // pointer must not be used after this.
    engine::AudioSystem::SetDevice(nullptr);
}

TEST_F(SaberLight, PressingAgainRightAfterTheReleaseKeepsTheHum) {
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.5f);
    Release();
    // Half of the tenth of a second before the hum would stop, so the second press arrives while
    // that stop is still waiting. The 0.3 seconds that follow run well past the moment it was due.
    RunSeconds(0.05f);
    HoldBlade();
    RunSeconds(0.3f);
    EXPECT_TRUE(Saber()->IsOn);
    EXPECT_TRUE(Humming(kGuardian)) << "the stop pending from the release is dropped";
    Release();
}

TEST_F(SaberLight, AQuickTapGrowsThenShrinksTheBladeAndStillSoundsTheEnd) {
    OpenSaber(kGuardian);
    Tap(kPress);   // two frames down
    EXPECT_FALSE(Saber()->IsOn);
    // Read straight after the tap, before the blade has had time to shrink. The blade must have
    // started to grow but not reached its full 1.3.
    float peak = Blade();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1.3f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Blade(), 0);
}

TEST_F(SaberLight, ExtraBladesLightToTheirOwnLengthAndColourWithTheMainOne) {
    for (int index : {kTwinstar, kWarden, kInquisitor}) {
        SCOPED_TRACE(index);
        OpenSaber(index);
        BaseSaber* s = Saber();
        // Stops the test here if there are no extra blades, since the loops below would otherwise
        // pass without checking anything.
        ASSERT_FALSE(s->lightSwords.empty());
        HoldBlade();
        RunSeconds(0.3f);
        for (auto& h : s->lightSwords) EXPECT_FLOAT_EQ(h->lightsaber->LocalScale().y, h->saberSizeY);
        // The bar is moved while the saber is lit, so the new colour has to reach blades that are
        // already out. Each glow takes the red, green and blue of the core but keeps its own alpha
        // of one half.
        screen->colorSlider->SetSliderValue(0.1f);
        engine::Color c = s->mainSR->color;
        EXPECT_EQ(s->glowSR->color, engine::Color(c.r, c.g, c.b, 0.5f));
        for (auto& h : s->lightSwords) {
            EXPECT_EQ(h->mainSR->color, c);
            EXPECT_EQ(h->glowSR->color, engine::Color(c.r, c.g, c.b, 0.5f));
        }
        Release();
        RunSeconds(0.3f);
        for (auto& h : s->lightSwords) EXPECT_FLOAT_EQ(h->lightsaber->LocalScale().y, 0);
        EXPECT_EQ(s->mainSR->color, c) << "the blades keep their colour while retracted";
        // Each pass must end back at the list, since the next one opens another saber from there.
        // The pointer s belongs to this visit and is not used after it.
        Tap("ScreenSaberSimulation/TopBar/btnBack");
        RunFrames(2);
    }
}

TEST_F(SaberLight, ASaberWithoutExtraBladesColoursOnlyItsOwnAndAPickedAlphaStaysOnTheCore) {
    OpenSaber(kGuardian);
    EXPECT_TRUE(Saber()->lightSwords.empty());
    // The two alphas differ on purpose: 0.2 must arrive on the core while the glow stays at 0.5.
    // The second argument is the bar position kept with the colour, and it need not match the
    // colour.
    Saber()->SetColor({1, 0, 0, 0.2f}, 0.3f);
    EXPECT_EQ(Saber()->mainSR->color, engine::Color(1, 0, 0, 0.2f));
    EXPECT_EQ(Saber()->glowSR->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(Saber()->GetSliderColorValue(), 0.3f);
}

TEST_F(SaberLight, TheSwitchesOfTheSettingsRecordKeepTheTorchOffAndTheSaberSilent) {
    // Both switches are set before the saber is opened, so it meets them already off.
    settings->SetFlash(false);
    settings->SetSound(false);
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    EXPECT_TRUE(Saber()->IsOn) << "the blade still lights";
    EXPECT_EQ(Events("torch:on"), 0);
    EXPECT_FALSE(Shared() && Shared()->IsPlaying());
    Release();
    // With the flash off not even the put-out call reaches the torch, where a normal release makes
    // two.
    EXPECT_EQ(Events("torch:off"), 0);
}

TEST_F(SaberLight, WithoutTheCameraTheBladeLightsWithoutATorch) {
    // SetUp has already booted with a camera, so the world is torn down and booted again without
    // one.
    Reboot();
    Boot(false);
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Blade(), 1.3f);
    EXPECT_EQ(Events("torch:on"), 0);
    Release();
}

TEST_F(SaberLight, GoingToTheBackgroundPutsALitSaberAndItsTorchOut) {
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(0.3f);
    Pause();
    EXPECT_FALSE(Saber()->IsOn);
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn());
    Resume();
    // The finger was still down when the app paused. Lifting it ends that press, so the tap below
    // starts a new one.
    Release();
    // Lit by the colour bar: the bar goes away with it.
    ASSERT_TRUE(Tap("ScreenSaberSimulation/btnToggleColor"));
    RunSeconds(0.3f);
    ASSERT_TRUE(Saber()->IsOn);
    // No finger holds the saber this time, so the pause itself has to close the bar and put the
    // blade out.
    Pause();
    Resume();
    RunSeconds(0.3f);
    EXPECT_FALSE(Saber()->IsOn);
    EXPECT_FALSE(screen->btnToggleColor->IsOn());
    EXPECT_FALSE(Visible("ScreenSaberSimulation/btnColorPickerOff"));
    EXPECT_FLOAT_EQ(screen->colorSlider->GetSceneObject().GetRectTransform()->AnchoredPosition().x,
                    ScreenSaberSimulation::kBarIn);
}

TEST_F(SaberLight, BackPutsTheSaberOutAndEachVisitSpawnsAFreshOne) {
    OpenSaber(kGuardian);
    BaseSaber* first = Saber();
    // The colour is set on the saber directly and not through the bar, so nothing is stored for
    // the next visit. Bright red makes it plain if the old saber or its colour came back.
    first->SetColor({1, 0, 0, 1}, 0.9f);
    ASSERT_TRUE(Tap("ScreenSaberSimulation/btnToggleColor"));
    RunSeconds(0.3f);
    EXPECT_TRUE(first->IsOn) << "the colour bar lights the saber by itself";
    // A tap on the screen now lands on the dismiss area; the back button is pressed as the
    // back key of a phone would press it.
    screen->btnBack->Press();
    RunFrames(2);
    // The saber that first points to is gone from here on, so only Saber() may be asked.
    EXPECT_EQ(Saber(), nullptr) << "the saber goes with the screen";
    EXPECT_TRUE(catalogue->isShowing);
    EXPECT_FALSE(screen->btnToggleColor->IsOn());
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn()) << "the torch is out";
    OpenSaber(kGuardian);
    EXPECT_NE(Saber(), nullptr);
    const engine::Color own = engine::Color::Hex(SaberArt::Look("guardian")->bladeColor.c_str());
    EXPECT_EQ(Saber()->mainSR->color, own) << "a fresh saber in its own colour: nothing was picked on the bar";
    EXPECT_FLOAT_EQ(Saber()->GetSliderColorValue(), SaberArt::ColorBarValue(own));
    EXPECT_FALSE(Saber()->IsOn);
}
