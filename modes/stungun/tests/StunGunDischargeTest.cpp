// The discharge as a user meets it: the charge drawn while the trigger is held, the recharge
// panel and its refill, the crackle, the haptic ticks, the torch strobe, the flicker overlay
// and what a pause does to all of them.
#include <cmath>
#include <vector>

#include "modes/stungun/StunArcs.h"
#include "modes/stungun/StunGunController.h"
#include "modes/stungun/tests/StunGunWorld.h"

using namespace propbox;
using stungun_tests::StunGunWorld;

namespace {

// Each test starts with the game booted and the first gun opened. Meter and PanelShown read the
// screen's own widgets instead of the player's state, so a charge that changes without reaching
// the screen fails the test.
class Discharge : public StunGunWorld {
protected:
    void SetUp() override {
        Boot();
        OpenGun(0);
    }
    float Meter() const { return screen->imgSlider->fillAmount; }
    bool PanelShown() const { return screen->chargePanel->ActiveSelf(); }
};

}  // namespace

TEST_F(Discharge, FourSecondsThenSixMoreSpendTheTenSecondCharge) {
    EXPECT_FLOAT_EQ(Meter(), 1);
    HoldTrigger();
    RunFrames(239);   // 240 frames of 1/60 s with the press frame
    Release();
    EXPECT_NEAR(player->currentPower, 6.0f, 1e-3f);
    EXPECT_NEAR(Meter(), 0.6f, 1e-4f);
    EXPECT_FALSE(PanelShown());

    HoldTrigger();
    // The press frame and these 358 make 359 of the 360 frames that six seconds hold, leaving
    // about 0.0167 s of charge. That is well above the 0.0001 s that counts as spent, so the gun
    // must still be running here and stop on the next frame.
    RunFrames(358);
    ASSERT_TRUE(player->isPress) << "one frame of the charge is left";
    EXPECT_FALSE(PanelShown());
    RunFrames(1);
    EXPECT_FALSE(player->isPress) << "the gun stops by itself on the frame the charge runs out";
    // Exact equality is right here, because the step that spends the charge returns a plain 0 and
    // not the rounded remainder.
    EXPECT_EQ(player->currentPower, 0.0f);
    EXPECT_EQ(Meter(), 0.0f);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(screen->stunGunInput->powerRecharging);
    EXPECT_FALSE(Crackling());
    EXPECT_FALSE(Gun()->fx->ActiveSelf());
    EXPECT_EQ(Gun()->spriteStatus->sprite, Gun()->spriteOff);
    EXPECT_TRUE(screen->objGroup->ActiveSelf()) << "the controls come back";
    Release();
}

TEST_F(Discharge, HoldingThrowsBranchingLightningAcrossTheHeadAndPastTheElectrodesInThePickedColour) {
    StunArcs* arcs = Gun()->arcs.Get();
    ASSERT_NE(arcs, nullptr);
    EXPECT_FALSE(arcs->GetSceneObject().ActiveInHierarchy()) << "nothing at rest";
    const engine::Color red{1, 0.1f, 0.2f, 1};
    screen->colorPicker->SetColor(red);
    const engine::Rect gun = Gun()->spriteStatus->WorldBounds();

    HoldTrigger();
    // Starts as the gun's own bounds and grows to the union with every lit halo, so the later
    // checks measure how far the bolts get beyond the picture.
    engine::Rect reached = gun;
    float widest = 0;
    int strikes = 0, fewest = 1000, sparks = 0;
    // The entries start at the origin, so a bolt's first lit frame normally counts as a strike
    // too; after that only a changed position does.
    std::vector<engine::Vector3> placed(arcs->bolts.size());
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        fewest = std::min(fewest, arcs->LitCount());
        sparks = std::max(sparks, arcs->strikeSparks->ParticleCount());
        for (size_t i = 0; i < arcs->bolts.size(); ++i) {
            const StunArcs::Bolt& b = arcs->bolts[i];
            if (!b.lit) continue;
            if (b.place->Position() != placed[i]) ++strikes;
            placed[i] = b.place->Position();
            const engine::Rect r = b.halo->WorldBounds();
            widest = std::max(widest, r.width);
            reached = {std::min(reached.x, r.x), std::min(reached.y, r.y),
                       std::max(reached.xMax(), r.xMax()) - std::min(reached.x, r.x),
                       std::max(reached.yMax(), r.yMax()) - std::min(reached.y, r.y)};
            EXPECT_EQ(b.halo->color.r, red.r);
            EXPECT_EQ(b.halo->color.g, red.g);
            // The picked green is just 0.1, so a core above 0.8 cannot simply be wearing the
            // picked colour as the halo does.
            EXPECT_GT(b.core->color.g, 0.8f) << "a white-hot core";
        }
    }
    EXPECT_GE(fewest, 3) << "bolts in every frame";
    EXPECT_GE(strikes, 60) << "each bolt strikes somewhere new many times a second";
    EXPECT_GE(widest, gun.width * 0.9f) << "one bolt spans the whole head";
    EXPECT_GT(reached.yMax(), gun.yMax() + gun.width * 0.5f) << "well past the electrodes";
    EXPECT_GT(reached.width, gun.width * 2) << "out to both sides";
    EXPECT_GT(sparks, 0) << "sparks where they land";
    Release();
    EXPECT_FALSE(arcs->GetSceneObject().ActiveInHierarchy());
}

TEST_F(Discharge, AnEmptyGunIgnoresTheTriggerUntilTheRefillHasRun) {
    // Three steps of 1/60 s use up 0.05 s. The press frame and the five that follow overrun that,
    // so the gun has stopped by itself before the release.
    player->currentPower = 0.05f;   // three frames left
    HoldTrigger();
    RunFrames(5);
    Release();
    ASSERT_TRUE(PanelShown());

    // A press while blocked does nothing; its release still puts the gun at rest.
    HoldTrigger();
    RunFrames(10);
    EXPECT_FALSE(player->isPress);
    EXPECT_FALSE(Crackling());
    EXPECT_EQ(player->currentPower, 0.0f);
    Gun()->ShowFx(true);   // as if something had left the effect on
    Release();
    EXPECT_FALSE(Gun()->fx->ActiveSelf()) << "a release while blocked still resets the gun";

    // The recharge button goes through its interstitial (completing at once in test mode),
    // then the meter refills over one second before the trigger works again.
    ASSERT_TRUE(Tap("ScreenStunGunSimulation/chargePanel/Panel/btnRecharge"));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(screen->stunGunInput->powerRecharging);
    // Halfway through the one-second refill. The bounds are wide, so the test asks only that the
    // meter is on its way and not for an exact fill.
    RunSeconds(0.5f);
    EXPECT_GT(Meter(), 0.3f);
    EXPECT_LT(Meter(), 1.0f);
    HoldTrigger();
    EXPECT_FALSE(player->isPress) << "still refilling";
    Release();
    // Together with the half second above, this passes the one-second refill with a little to
    // spare.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Meter(), 1);
    EXPECT_FALSE(screen->stunGunInput->powerRecharging);
    EXPECT_EQ(player->currentPower, player->maxPower);
    HoldTrigger();
    EXPECT_TRUE(player->isPress);
    EXPECT_TRUE(Crackling());
    Release();
}

TEST_F(Discharge, SlidingOffTheTriggerKeepsDischargingUntilTheFingerLifts) {
    HoldTrigger();
    E().GetInput().FeedPointerMove({E().GetInput().PointerPosition().x, 5});   // up to the top edge
    RunFrames(30);
    EXPECT_TRUE(player->isPress);
    EXPECT_TRUE(Crackling());
    Release();
    EXPECT_FALSE(player->isPress);
    EXPECT_FALSE(Crackling());
}

TEST_F(Discharge, TheCrackleLoopsWhileHeldSwellingAndFadingAndStopsOnRelease) {
    HoldTrigger();
    ASSERT_TRUE(Crackling());
    EXPECT_TRUE(SoundSource()->Loop());
    // Both start at the opposite end of the range, so the samples themselves set the lowest and
    // highest level over the three seconds.
    float low = 1, high = 0;
    for (int i = 0; i < 180; ++i) {
        RunFrames(1);
        low = std::min(low, SoundSource()->Volume());
        high = std::max(high, SoundSource()->Volume());
    }
    EXPECT_LT(low, 0.85f);
    EXPECT_GT(high - low, 0.1f) << "the level drifts while held";
    Release();
    EXPECT_FALSE(SoundSource()->IsPlaying());
    EXPECT_FLOAT_EQ(SoundSource()->Volume(), 1) << "the shared source gets its level back";
}

TEST_F(Discharge, HapticTicksComeOncePerHalfSecondOfDischarge) {
    std::vector<double> at;
    HoldTrigger();
    for (int i = 0; i < 180; ++i) {   // three seconds
        // Ticks is a running count, so comparing it around a single frame dates each tick to that
        // frame.
        int before = Ticks();
        RunFrames(1);
        if (Ticks() > before) at.push_back(E().GetTime().time);
    }
    Release();
    // A tick needs more than 0.5 s since the last one, so ticks fall 30 or 31 frames apart and 180
    // frames hold five or six. One that fell within HoldTrigger itself would not be seen by the
    // loop.
    ASSERT_GE(at.size(), 5u);
    ASSERT_LE(at.size(), 6u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5, 1.5 / 60) << "tick " << i;
}

TEST_F(Discharge, TheTorchStrobesAboutAFiftiethOfASecondOnAndAFrameOff) {
    std::vector<bool> lit;
    HoldTrigger();
    for (int i = 0; i < 40; ++i) {
        // Sampled before the frame is run, so the first entry is the state the press left behind.
        lit.push_back(TorchOn());
        RunFrames(1);
    }
    Release();
    // Runs of frames drawn with the torch on and off.
    std::vector<int> on, off;
    // Splits the samples into runs of equal state. The first and last runs are dropped, as the
    // sampling window may have cut them short: on on off on on on off on gives one lit run of 3
    // and two dark runs of 1.
    for (size_t i = 0; i < lit.size();) {
        size_t j = i;
        while (j < lit.size() && lit[j] == lit[i]) ++j;
        if (i > 0 && j < lit.size()) (lit[i] ? on : off).push_back(int(j - i));
        i = j;
    }
    // Without this floor the loops below would pass on empty lists. Three lit frames and one dark
    // make a cycle of four, so 40 samples leave ample room for five.
    ASSERT_GE(on.size(), 5u);
    for (int n : on) EXPECT_EQ(n, 3) << "0.05 s at 1/60 s";
    for (int n : off) EXPECT_EQ(n, 1);
}

TEST_F(Discharge, TheFlashSwitchTurnedOnMidRunStrobesFromTheNextDischarge) {
    settings->SetFlash(false);
    HoldTrigger();
    RunFrames(30);
    Release();
    EXPECT_EQ(Events("torch:on"), 0);
    settings->SetFlash(true);
    HoldTrigger();
    RunFrames(30);
    Release();
    EXPECT_GT(Events("torch:on"), 5);
    // A pulse lasts three frames, so four are enough to outlast one that began just before the
    // release.
    RunFrames(4);
    EXPECT_FALSE(TorchOn()) << "the last pulse ends by itself";
}

TEST_F(Discharge, FlickersMirrorTheBackdropAndNeverFlashFullMoreThanThreeTimesASecond) {
    std::vector<double> fullFlashes;
    bool mirrored = false;
    float previous = 0;
    HoldTrigger();
    for (int i = 0; i < 240; ++i) {
        RunFrames(1);
        const float a = OverlayAlpha();
        // A flash: the overlay rises past half its strength from below the shimmer level.
        if (a > 0.4f && previous <= 0.4f) fullFlashes.push_back(E().GetTime().unscaledTime);
        previous = a;
        engine::Vector3 s = screen->backGround->GetTransform().LocalScale();
        // Mirroring may only change the sign of an axis; any other size would show as the backdrop
        // stretching.
        EXPECT_EQ(std::fabs(s.x), 1);
        EXPECT_EQ(std::fabs(s.y), 1);
        mirrored = mirrored || s.x < 0 || s.y < 0;
    }
    Release();
    EXPECT_TRUE(mirrored);
    // Four seconds at no more than three a second allow about twelve flashes, so eight proves that
    // the limit has not silenced the flicker.
    ASSERT_GE(fullFlashes.size(), 8u) << "the flicker still flashes, at about three a second";
    // Flashes i - 3 and i are the ends of a group of four. If every such pair is more than a
    // second apart, no one-second window can hold four; the first pair compared is flash 0 and
    // flash 3.
    for (size_t i = 3; i < fullFlashes.size(); ++i)
        EXPECT_GT(fullFlashes[i] - fullFlashes[i - 3], 1.0) << "four full flashes within a second, from flash " << i - 3;
    EXPECT_EQ(OverlayAlpha(), 0);
    EXPECT_EQ(screen->backGround->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(Discharge, QuickTapsCannotFlashFasterThanAHold) {
    std::vector<double> fullFlashes;
    float previous = 0;
    for (int tap = 0; tap < 20; ++tap) {   // a tap every 0.1 s for two seconds
        HoldTrigger();
        for (int f = 0; f < 5; ++f) {
            // Read before the frame is run, so a flash set off by the press itself is counted.
            // Five frames and the press frame make up the 0.1 s of a tap.
            const float a = OverlayAlpha();
            if (a > 0.4f && previous <= 0.4f) fullFlashes.push_back(E().GetTime().unscaledTime);
            previous = a;
            RunFrames(1);
        }
        Release();
        // Makes each tap start from a dark overlay, so a flash on its very first sample counts as
        // a new rise even if the tap before ended bright.
        previous = 0;
    }
    // Four flashes are the fewest that give the loop below a pair to compare.
    ASSERT_GE(fullFlashes.size(), 4u);
    for (size_t i = 3; i < fullFlashes.size(); ++i) EXPECT_GT(fullFlashes[i] - fullFlashes[i - 3], 1.0);
}

TEST_F(Discharge, TheEffectSwitchOffLeavesTheOverlayAndBackdropStill) {
    settings->SetEffect(false);
    HoldTrigger();
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        ASSERT_EQ(OverlayAlpha(), 0);
        ASSERT_EQ(screen->backGround->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    }
    EXPECT_TRUE(Crackling()) << "everything else still runs";
    EXPECT_GT(Ticks(), 0);
    Release();
}

TEST_F(Discharge, APauseDuringADischargeStopsSoundTorchAndTicks) {
    HoldTrigger();
    RunFrames(31);
    ASSERT_TRUE(Crackling());
    // The strobe has a dark frame in each cycle and this moment may fall on it, so an earlier
    // pulse is accepted as well.
    ASSERT_TRUE(TorchOn() || Events("torch:on") > 0);
    Pause();
    EXPECT_FALSE(player->isPress);
    EXPECT_FALSE(SoundSource()->IsPlaying());
    EXPECT_FALSE(TorchOn());
    EXPECT_EQ(OverlayAlpha(), 0);
    // Taken after the pause has settled, these values must stay the same through two seconds in
    // the background, long enough for several ticks and many pulses had the discharge gone on.
    const int ticks = Ticks(), pulses = Events("torch:on");
    const float charge = player->currentPower;
    RunSeconds(2);   // still in the background, the finger still down
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_EQ(Events("torch:on"), pulses);
    EXPECT_EQ(player->currentPower, charge);
    Resume();
    // Twice the tick spacing, with the finger still down, so a discharge that resumed by itself
    // would have been noticed.
    RunSeconds(1);
    EXPECT_FALSE(player->isPress) << "coming back does not start discharging by itself";
    EXPECT_EQ(Ticks(), ticks);
    Release();
}

TEST_F(Discharge, SwitchesOfTheStunGunSettingsSilenceItsOwnDischarge) {
    // Go by the effect and not the names: after these three calls the test expects no crackle, no
    // ticks and no torch.
    user->SetSoundOn();
    user->SetHapticOn();
    user->SetFlashOn();
    HoldTrigger();
    RunFrames(60);
    EXPECT_FALSE(Crackling());
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(Events("torch:on"), 0);
    EXPECT_TRUE(Gun()->fx->ActiveSelf()) << "the arcs still play";
    Release();
}

TEST_F(Discharge, LeavingTheSceneMidDischargeSilencesTheCrackleAndPutsTheTorchOut) {
    HoldTrigger();
    RunFrames(1);
    ASSERT_TRUE(TorchOn());
    // Fetched before the load and kept, so that the check afterwards looks at the very source that
    // was playing.
    engine::AudioSource* source = SoundSource();
    ASSERT_TRUE(source->IsPlaying());
    E().LoadScene("Mode2");   // the audio manager and the torch outlive the main scene
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(TorchOn());
}
