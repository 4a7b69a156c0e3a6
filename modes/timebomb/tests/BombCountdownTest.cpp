// A bomb of the main scene armed and left to run, as a user hears and sees it: the arming beep,
// a tick at every whole second (the fast one in the last seconds), the display counting down,
// the explosion with its haptic and torch flash, and the countdown standing still while the
// app is in the background.
#include <any>

#include "engine/world/Camera.h"
#include "modes/timebomb/BombBlast.h"
#include "modes/timebomb/Explode.h"
#include "modes/timebomb/tests/BombWorld.h"
#include "services/ModeServices.h"
#include "ui/FlashGuard.h"

using namespace propbox;
using propbox::TimeBomb::BombSetup;
using timebomb_tests::BombWorld;

namespace {

// Boots the app before each test. ArmClassic opens the classic bomb, presses its start button and
// notes the frame, so that a test can state when a sound is due as a distance from the press.
class BombCountdown : public BombWorld {
protected:
    void SetUp() override { Boot(); }
    // The dial's START pressed between two frames: the countdown runs from the next frame.
    void ArmClassic() {
        OpenBomb(kClassic);
        engine::SceneObject* start = FindAny(BombPath("BombClassic") + "/btnStart");
        ASSERT_NE(start, nullptr);
        start->GetComponent<engine::Button>()->Press();
        armedAt = Frame();
    }
    // The frame of the press itself; the first frame that takes time off the bomb is armedAt + 1.
    long long armedAt = 0;
};

}  // namespace

// Records each new display text and the frame of each sound over one full countdown, then compares
// them with frame numbers worked out from 60 frames a second.
TEST_F(BombCountdown, ArmedAtTenSecondsItTicksElevenTimesAndExplodesInTheFrameTenSecondsPass) {
    ArmClassic();
    BombSetup& bomb = *Bomb();
    ASSERT_TRUE(bomb.startedCountdown);
    // Starts with the text shown before any frame has run, because the first frame already floors
    // the time to 00:09.
    std::vector<std::string> shown{Display()};
    long long explodedAt = -1;
    // The explosion is due at 600 frames; the bound of 700 makes a bomb that never explodes fail
    // below instead of looping for ever.
    for (int i = 0; i < 700 && explodedAt < 0; ++i) {
        Run(1);
        if (shown.back() != Display()) shown.push_back(Display());
        if (bomb.exploded) explodedAt = Frame();
    }
    ASSERT_GT(explodedAt, 0);
    EXPECT_EQ(FramesOf(bomb.bombActionAudio), std::vector<long long>{armedAt + 1}) << "the arming beep, heard at once";
    EXPECT_EQ(explodedAt - armedAt, 600) << "ten seconds at 60 frames a second, counted from the frame after the arming";
    const std::vector<std::string> expected{"00:10", "00:09", "00:08", "00:07", "00:06", "00:05",
                                            "00:04", "00:03", "00:02", "00:01", "00:00"};
    EXPECT_EQ(shown, expected);

    std::vector<long long> ticks = FramesOf(bomb.tickyAudio), fast = FramesOf(bomb.speedUpTickyAudio);
    // Seconds 10 down to 4 sound the ordinary tick, which makes seven; 3, 2, 1 and 0 sound the
    // fast one, as kFastTickFrom is 3.
    ASSERT_EQ(ticks.size(), 7u);
    ASSERT_EQ(fast.size(), 4u);
    // The time drops below 10 in the first frame, below 9 once a second has passed, and so on.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ticks[size_t(i)] - armedAt, i == 0 ? 1 : 60 * i) << "tick " << i;
    // Second 3 is the first fast tick, due 7 seconds after the arming at frame 420; second 0
    // follows at frame 600.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fast[size_t(i)] - armedAt, 60 * (7 + i)) << "fast tick " << i;
    EXPECT_EQ(fast.back(), explodedAt) << "the last tick sounds with the explosion";
    EXPECT_EQ(FramesOf(bomb.explodeAudio), std::vector<long long>{explodedAt}) << "the explosion sounds in its frame";
    EXPECT_FALSE(bomb.startedCountdown);
    EXPECT_EQ(Display(), "00:00");
}

TEST_F(BombCountdown, TheExplosionVibratesAndFlashesTheTorchAsTheSettingsAllow) {
    struct Row { bool vibration, flash; int impacts, torches; };
    // All four combinations, so that each setting is seen to govern its own effect and to leave
    // the other alone.
    const Row rows[] = {{true, true, 1, 1}, {false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("vibration ") + (r.vibration ? "on" : "off") + ", flash " + (r.flash ? "on" : "off"));
        settings->SetVibration(r.vibration);
        settings->SetFlash(r.flash);
        OpenBomb(kClassic);
        // Cleared once the bomb is open, so the counts below leave out the events of earlier rows
        // and of the opening.
        record.events.clear();
        Bomb()->time = 0.5f;
        Bomb()->StartCountDown();
        RunFor(0.6f);
        ASSERT_TRUE(Bomb()->exploded);
        EXPECT_EQ(Events("impact:Heavy"), r.impacts);
        EXPECT_EQ(Events("torch:on"), r.torches);
        RunFor(0.06f);
        EXPECT_EQ(Events("torch:off"), r.torches) << "the torch goes off after 0.05 s";
        // Going back removes the exploded bomb, and the next row opens a new one.
        ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack"));
    }
}

// Follows one blast in the order of its stages: its own frame, the shaking in the next 12 frames,
// the grown fireball, then the calm about a second later. The checks depend on the time already
// run, so a changed run length shifts all the later ones.
TEST_F(BombCountdown, TheBlastWhitesTheScreenThrowsAFireballWithDebrisAndSmokeShakesHardAndTakesTheBomb) {
    OpenBomb(kDynamite);
    BombSetup& bomb = *Bomb();
    auto& fx = *bomb.GetSceneObject().GetComponent<Explode>();
    engine::RectTransform& page = *bomb.GetSceneObject().GetRectTransform();
    engine::Transform& camera = engine::Camera::Main()->GetTransform();
    // Read before the blast, since the shake has to bring the page and the camera back to exactly
    // these positions.
    const engine::Vector2 pageAt = page.AnchoredPosition();
    const engine::Vector3 cameraAt = camera.Position();
    ASSERT_FALSE(fx.bombParts.empty());
    bomb.time = 0.05f;
    bomb.StartCountDown();
    // Goes on a frame at a time and stops in the very frame of the explosion; a longer run would
    // let the white fade before it is checked.
    for (int i = 0; i < 10 && !bomb.exploded; ++i) Run(1);
    ASSERT_TRUE(bomb.exploded);

    EXPECT_TRUE(fx.screenFlash->GetSceneObject().ActiveInHierarchy());
    EXPECT_GE(fx.screenFlash->color.a, 0.9f) << "white in the frame of the blast";
    for (auto& part : fx.bombParts) EXPECT_FALSE(part->ActiveInHierarchy()) << part->Name() << ": the bomb is gone";
    std::vector<BombBlast*> blasts = E().FindObjectsOfType<BombBlast>();
    ASSERT_EQ(blasts.size(), 1u);
    BombBlast& blast = *blasts[0];
    ASSERT_TRUE(blast.fireball && blast.fireball->GetSceneObject().ActiveSelf());
    // The fireball's scale in its first frame, against which its growth is measured below.
    const float small = blast.fireball->GetTransform().LocalScale().x;

    // Shaken hard over the next frames, page and camera alike.
    float farthest = 0;
    // Takes the largest offset of 12 frames, because a shaking page may be close to its resting
    // place in any single one.
    for (int i = 0; i < 12; ++i) {
        Run(1);
        farthest = std::max(farthest, (page.AnchoredPosition() - pageAt).Magnitude());
    }
    EXPECT_GT(farthest, 20) << "canvas units";
    EXPECT_NE(camera.Position(), cameraAt) << "the world shakes with the page";
    EXPECT_LT(fx.screenFlash->color.a, 0.3f) << "the white fades within a fraction of a second";
    RunFor(0.25f);
    // The sprite's width in world units at scale 1, so multiplying it by the fireball's scale
    // gives the width drawn.
    const float sprite = float(blast.fireball->sprite->pixelWidth) / blast.fireball->sprite->pixelsPerUnit;
    // orthographicSize is half the height of the view; doubled and multiplied by the aspect it
    // gives the width.
    const float viewWidth = engine::Camera::Main()->orthographicSize * 2 * engine::Camera::Main()->Aspect();
    EXPECT_GT(blast.fireball->GetTransform().LocalScale().x, 4 * small) << "the fireball swells";
    EXPECT_GT(blast.fireball->GetTransform().LocalScale().x * sprite, viewWidth) << "to more than the screen's width";
    // A child that cannot be found counts as not alive, so a renamed particle system fails the
    // check instead of crashing it.
    auto alive = [&](const char* name) {
        engine::Transform* t = blast.GetTransform().Find(name);
        return t && t->GetSceneObject().GetComponent<engine::ParticleSystem>()->ParticleCount() > 0;
    };
    for (const char* part : {"Fire", "Debris", "Smoke"}) EXPECT_TRUE(alive(part)) << part;
    RunFor(0.6f);
    EXPECT_FALSE(fx.Shaking());
    EXPECT_EQ(page.AnchoredPosition(), pageAt) << "the shake ends where it began";
    EXPECT_EQ(camera.Position(), cameraAt);
    EXPECT_FALSE(fx.screenFlash->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(blast.fireball->GetSceneObject().ActiveSelf()) << "burnt out";
    EXPECT_TRUE(alive("Smoke")) << "the smoke hangs on";

    // Set up again, the bomb is back; blasts in quick succession flash white at most once in
    // a third of a second, the others stay a faint shimmer.
    bomb.OnInit();
    for (auto& part : fx.bombParts) EXPECT_TRUE(part->ActiveInHierarchy()) << part->Name();
    fx.Play();
    EXPECT_GE(fx.screenFlash->color.a, 0.9f);
    bomb.OnInit();
    fx.Play();
    // No frame has run since the last full flash, so this blast falls within the minimum gap and
    // gets the shimmer only.
    EXPECT_LE(fx.screenFlash->color.a, FlashGuard::kShimmerAlpha);
    // The extra 0.02 s is a little more than one frame of 1/60 s, which puts the next blast
    // clearly beyond the gap.
    RunFor(float(FlashGuard::kMinGap) + 0.02f);
    bomb.OnInit();
    fx.Play();
    EXPECT_GE(fx.screenFlash->color.a, 0.9f);
}

TEST_F(BombCountdown, WithoutACameraThereIsNoTorchFlashButTheRestOfTheExplosion) {
    Reboot();
    // SetUp has already booted the app in the usual way, hence the Reboot before it starts again
    // without a camera.
    Boot(false);
    OpenBomb(kClassic);
    Bomb()->time = 0.2f;
    Bomb()->StartCountDown();
    RunFor(0.3f);
    EXPECT_TRUE(Bomb()->exploded);
    EXPECT_EQ(Events("torch:on"), 0);
    // The haptic and the sound show that the explosion did run, so the torch count of zero is not
    // due to a bomb that failed to go off.
    EXPECT_EQ(Events("impact:Heavy"), 1);
    EXPECT_EQ(Plays(Bomb()->explodeAudio), 1);
}

TEST_F(BombCountdown, ArmedWithNoTimeLeftItExplodesInTheNextFrameWithoutATick) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    // With nothing left when the frame begins, CountdownFrame sets explode and leaves passed at 0,
    // which is why no tick is due. The display shows a negative time as 00:00.
    bomb.time = -30;   // after a large step down
    bomb.StartCountDown();
    Run(1);
    EXPECT_TRUE(bomb.exploded);
    EXPECT_EQ(Plays(bomb.tickyAudio) + Plays(bomb.speedUpTickyAudio), 0);
    EXPECT_EQ(Display(), "00:00");
}

TEST_F(BombCountdown, ASecondArmingAndANewTimeWhileArmedChangeNothing) {
    ArmClassic();
    BombSetup& bomb = *Bomb();
    RunFor(1.5f);
    // No frame runs between this reading and the comparison, so any difference would come from the
    // two calls and not from the countdown.
    const float left = bomb.time;
    bomb.StartCountDown();
    ModeServices::Post(EventID::ActiveBomb, 60.0f);
    EXPECT_FLOAT_EQ(bomb.time, left);
    // The arming beep is heard in the frame after the arming, so one more frame is needed before a
    // second beep could be counted.
    Run(1);
    EXPECT_EQ(Plays(bomb.bombActionAudio), 1) << "no second arming sound";
}

TEST_F(BombCountdown, ABoxedFloatArmsTheBombAndAnyOtherArgumentIsIgnored) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    // The type held must be exactly float: an int 5 and a double 5.0 are turned away like the
    // string and the empty any. The bomb keeps its 10 seconds throughout and can still be armed by
    // the float that follows.
    for (const std::any& arg : {std::any(), std::any(5), std::any(5.0), std::any(std::string("5"))}) {
        ModeServices::Post(EventID::ActiveBomb, arg);
        EXPECT_FALSE(bomb.startedCountdown);
        EXPECT_FLOAT_EQ(bomb.time, 10);
    }
    ModeServices::Post(EventID::ActiveBomb, 5.0f);
    EXPECT_TRUE(bomb.startedCountdown);
    EXPECT_FLOAT_EQ(bomb.time, 5);
}

TEST_F(BombCountdown, InTheBackgroundTheCountdownStandsStill) {
    ArmClassic();
    RunFor(2);
    const float left = Bomb()->time;
    const size_t sounds = played.size();
    Pause();
    // Three seconds span several whole seconds, so a countdown that went on would show in the time
    // as well as in the sounds.
    RunFor(3);
    EXPECT_FLOAT_EQ(Bomb()->time, left);
    EXPECT_EQ(played.size(), sounds) << "no tick while paused";
    Resume();
    RunFor(1);
    // The tolerance leaves room for about one frame, 1/60 s, around the moment of resuming.
    EXPECT_NEAR(Bomb()->time, left - 1, 0.02f);
}

TEST_F(BombCountdown, TheFirstBombEverShownUnlocksBombZero) {
    ASSERT_FALSE(E().Prefs().HasKey("tb_first"));
    // The list is cut down to bomb 1, so that bomb 0 can be unlocked only by the opening below.
    settings->DataSave().unlockModes = {1};
    settings->SaveData();
    OpenBomb(kDynamite);
    EXPECT_TRUE(settings->IsUnlockMode(0));
    EXPECT_EQ(E().Prefs().GetInt("tb_first"), 1);
}


