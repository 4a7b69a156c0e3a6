/*
 * Drives guns through simulated touches and stepped frames, then checks what each shot leaves
 * behind: rounds, projectiles, smoke, muzzle flash, popups and torch pulses. A typical test opens
 * a gun, picks a fire mode, touches the fire area and advances the clock. Timing is therefore part
 * of the check: at 60 frames per second, a 0.1 s fire interval is 6 frames. Shots() and
 * SpawnedEffects() carry on across the passes of a loop, so looped tests compare with a value read
 * beforehand or reboot first. Firing boots before each test, while Torch leaves booting to the
 * test, which may need to choose the camera permission.
 */
#include "data/DataBombUser.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/gun/Bullet.h"
#include "modes/gun/FlashControl.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/PooledFx.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/tests/GunWorld.h"
#include "services/ModeServices.h"

using namespace propbox;
using gun_tests::GunWorld;

namespace {

class Firing : public GunWorld {
protected:
    void SetUp() override { Boot(); }
    // Presses a fire mode toggle on the in-game screen, so a gun must have been opened first. The
    // result of the tap is dropped, so a wrong toggle name shows up only in later expectations.
    void Mode(const char* toggle) { Tap(std::string("ScreenInGameGun/btnGroup/Modes/") + toggle); }
    // Looks through the scene on each call. Tests expect 0 once projectiles are back in the pool,
    // so the count relies on pooled objects not being found.
    size_t LiveBullets() { return E().FindObjectsOfType<Bullet>().size(); }
    size_t LiveFx() { return E().FindObjectsOfType<PooledFx>().size(); }
    DataBombUser& Settings() { return *DataManager::Instance()->GetData<DataBombUser>(); }
};

}  // namespace

// The two taps are about 2 frames apart, well inside the gun's 0.1 s interval, so this fails if
// single mode ever becomes rate limited.
TEST_F(Firing, SingleFiresOnEveryTouchHoweverQuick) {
    OpenGun(kAk);
    int start = Gun()->bulletCout;
    Tap(kFireArea);
    Tap(kFireArea);
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(Gun()->bulletCout, start - 2);
}

TEST_F(Firing, ATouchDuringABurstStartsTheCountAgain) {
    OpenGun(kAk);   // bursts of 5, 0.1 s apart
    Mode("toggleBurst");
    ASSERT_EQ(player->shootType, ShootType::Burst);
    Tap(kFireArea);
    // Five frames are enough for the burst's second shot but not its third, which is due about 0.2
    // s after the first.
    RunFrames(5);
    ASSERT_EQ(Shots(), 2);
    Tap(kFireArea);
    RunSeconds(1);
    // 2 + 5 = 7. Had the first burst also run to its end, the count would be 10; had the touch
    // been ignored, it would be 5.
    EXPECT_EQ(Shots(), 7) << "two of the first burst, then a whole new one";
}

TEST_F(Firing, AutoFiresOnlyWhileHeldAtTheFireRate) {
    OpenGun(kAk);
    Mode("toggleAuto");
    // Calls the player directly instead of tapping, so that only the touch-down arrives and no
    // held frame follows it.
    player->TouchDown();
    EXPECT_EQ(Shots(), 0) << "a touch-down alone fires nothing in automatic mode";
    // Lets far more than one 0.1 s interval pass, so the first held frame is free to fire.
    RunSeconds(0.5f);
    ASSERT_TRUE(Hold(kFireArea));
    RunFrames(1);
    EXPECT_EQ(Shots(), 1) << "the first held frame fires once the interval has passed";
    RunFrames(29);   // half a second more at 0.1 s
    // With the frame above, the touch has been held for 30 frames, or 0.5 s. Shots at 0, 0.1, 0.2,
    // 0.3 and 0.4 s make five, and the range leaves room for one more from frame rounding.
    EXPECT_GE(Shots(), 5);
    EXPECT_LE(Shots(), 6);
    Release();
    RunFrames(1);
    int atRelease = Shots();
    RunSeconds(0.5f);
    EXPECT_EQ(Shots(), atRelease) << "releasing stops the shots at once";
}

TEST_F(Firing, ShakeFiresAboveTheThresholdAtMostOncePerFireRate) {
    OpenGun(kAk);
    Mode("toggleShake");
    RunSeconds(0.2f);
    // The limit itself must not fire: 1 + 4 = 5 gives no shot, while the 9 + 0.25 = 9.25 fed
    // further down does.
    E().GetInput().FeedAcceleration({1, 2, 0});   // x² + y² exactly 5
    RunSeconds(0.5f);
    EXPECT_EQ(Shots(), 0);
    E().GetInput().FeedAcceleration({3, 0.5f, 0});
    std::vector<long long> shotFrames;
    // Steps one frame at a time to learn the frame of each shot. 60 frames at one shot per 6
    // frames give about 10 shots, hence the bounds of 9 and 11.
    for (int f = 0; f < 60; ++f) {
        int before = Shots();
        RunFrames(1);
        if (Shots() > before) shotFrames.push_back(E().GetTime().frameCount);
    }
    // Back to rest, with x² + y² = 1, so that no further shot disturbs the comparison with
    // shotFrames below.
    E().GetInput().FeedAcceleration({0, -1, 0});
    ASSERT_GE(shotFrames.size(), 9u);
    EXPECT_LE(shotFrames.size(), 11u);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_GE(shotFrames[i] - shotFrames[i - 1], 6) << i;
    player->SetShootType(ShootType::Single);
    // 9 + 9 = 18 is far above the threshold, so only the fire mode can be what holds the shots
    // back.
    E().GetInput().FeedAcceleration({3, 3, 0});
    RunSeconds(0.3f);
    E().GetInput().FeedAcceleration({0, -1, 0});
    EXPECT_EQ(size_t(Shots()), shotFrames.size()) << "shaking fires only in shake mode";
}

TEST_F(Firing, RateLimitedShotsAndInputWithoutAWeapon) {
    OpenGun(kAk);
    // Waits past the 0.1 s fire interval so that the first FastShoot is not itself held back.
    RunSeconds(0.2f);
    Gun()->FastShoot();
    Gun()->FastShoot();
    EXPECT_EQ(Shots(), 1) << "twice within the fire rate fires once";
    engine::LogCapture log;
    player->ClearGun();
    player->ClearGun();
    // Count matches part of a line, so this total includes the line that names the gun.
    EXPECT_EQ(log.Count("Clear gun"), 2);
    EXPECT_EQ(log.Count("Clear gun Gun_AK_47"), 1) << "the second call had no weapon to name";
    // With no gun in hand, each kind of input has to be harmless: no crash, and the shot count
    // stays at 1.
    player->TouchDown();
    player->TouchPress();
    player->TouchShake();
    player->TouchDrag();
    EXPECT_EQ(Shots(), 1);
}

TEST_F(Firing, TheEmptyingShotStopsTouchesAtOnceAndThePopupFollows) {
    OpenGun(kCoachGun);   // three shells
    for (int i = 0; i < 3; ++i) {
        // Waits before the second and third shots only, so the checks after the loop see the state
        // right after the emptying shot.
        if (i) RunSeconds(0.2f);
        EXPECT_TRUE(screen->cvGroup->blocksRaycasts);
        Tap(kFireArea);
    }
    ASSERT_EQ(Gun()->bulletCout, 0);
    EXPECT_FALSE(screen->cvGroup->blocksRaycasts) << "the screen stops taking touches";
    EXPECT_TRUE(Gun()->objReload->ActiveSelf()) << "the reload prompt shows at the same shot";
    // The two waits straddle the delay: the popup must still be missing 0.1 s before it and be
    // there about 0.05 s after it.
    RunSeconds(Weapon::kOutOfBulletsDelay - 0.1f);
    EXPECT_FALSE(PopupShown());
    RunSeconds(0.15f);
    EXPECT_TRUE(PopupShown());
}

TEST_F(Firing, TheFlameThrowerAsksForAReloadAtTheEmptyingShotEvenWithEffectsOff) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        OpenGun(kFlame);
        // Set after the gun is opened, so each pass has its own effect setting at the time of
        // firing.
        player->isEffect = effects;
        for (int i = 0; i < 4; ++i) {
            // Checked before each of the four taps, which proves that the first three shots do not
            // open the popup.
            EXPECT_FALSE(PopupShown());
            Tap(kFireArea);
        }
        EXPECT_TRUE(PopupShown()) << "at once";
        EXPECT_FALSE(screen->cvGroup->blocksRaycasts);
        // Closes the popup and puts the gun away, or the second pass would start with the popup
        // already shown.
        ui->HidePopup("PopupOutOfBullet");
        player->ClearGun();
        RunFrames(2);
    }
}

TEST_F(Firing, ABurstWithFewerRoundsThanItsLengthFiresWhatIsLeftThenClicksDry) {
    OpenGun(kAk);
    Gun()->bulletCout = 3;
    Mode("toggleBurst");
    engine::LogCapture log;
    Tap(kFireArea);
    // Five attempts 0.1 s apart end after about 0.4 s, so one second covers the whole burst.
    RunSeconds(1);
    EXPECT_EQ(Shots(), 3);
    EXPECT_EQ(log.Count("Shoot fire"), 5) << "five attempts: three shots and two dry clicks";
    // The dry clicks must not take the count below zero.
    EXPECT_EQ(Gun()->bulletCout, 0);
}

TEST_F(Firing, TheLastRoundFiredDuringARecoilStillLeadsToThePopup) {
    OpenGun(kAk);
    Gun()->bulletCout = 2;
    Tap(kFireArea);   // the second tap comes 2 frames later, inside the first shot's 0.1 s recoil
    // This shot empties the magazine while the first recoil is still running, so the popup must
    // not depend on a recoil of its own starting.
    Tap(kFireArea);
    ASSERT_EQ(Gun()->bulletCout, 0);
    EXPECT_TRUE(Gun()->objReload->ActiveSelf());
    RunSeconds(Weapon::kOutOfBulletsDelay + 0.1f);
    EXPECT_TRUE(PopupShown());
}

TEST_F(Firing, WithAutomaticReloadTheMagazineRefillsAndTheScreenTakesTouchesAgain) {
    OpenGun(kCoachGun);
    player->SetReload(true);
    for (int i = 0; i < 3; ++i) {
        Tap(kFireArea);
        RunSeconds(0.2f);
    }
    // Three shells were fired and three are back, without any popup being answered.
    EXPECT_EQ(Gun()->bulletCout, 3);
    // Waits out the full delay as well, because a popup still pending from the emptying shot would
    // only show up now.
    RunSeconds(Weapon::kOutOfBulletsDelay);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(screen->cvGroup->blocksRaycasts);
}

TEST_F(Firing, ADemoShotKeepsTheRoundAndFiresNoProjectileButShowsTheRest) {
    OpenGun(kAk);
    int rounds = Gun()->bulletCout;
    size_t effects = SpawnedEffects();
    // The argument true makes this a demo shot: the round count, the projectiles and the smoke
    // stay as they were, while vibration and flash still happen.
    Gun()->Shoot(true);
    RunFrames(3);
    EXPECT_EQ(Gun()->bulletCout, rounds);
    EXPECT_EQ(LiveBullets(), 0u);
    EXPECT_EQ(SpawnedEffects(), effects) << "no projectile and no smoke";
    EXPECT_EQ(Shots(), 1) << "vibrates";
    EXPECT_GT(Gun()->objFire->GetTransform().LocalScale().x, 0.0f) << "the muzzle flash shows";
}

TEST_F(Firing, WithEffectsOffAShotHasNoFlashProjectileOrSmokeButStillCounts) {
    struct Case { bool effects; bool expectVisuals; };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.effects);
        OpenGun(kAk);
        player->isEffect = c.effects;
        // Read anew on each pass, since shots from the earlier pass stay in the total.
        int rounds = Gun()->bulletCout, shots = Shots();
        size_t effects = SpawnedEffects();
        Tap(kFireArea);
        RunFrames(2);
        EXPECT_EQ(Gun()->bulletCout, rounds - 1);
        EXPECT_EQ(Shots(), shots + 1);
        EXPECT_EQ(LiveBullets() > 0, c.expectVisuals);
        EXPECT_EQ(SpawnedEffects() > effects, c.expectVisuals);
        // The flash is judged by its scale: above zero means shown, and zero means hidden.
        EXPECT_EQ(Gun()->objFire->GetTransform().LocalScale().x > 0, c.expectVisuals);
        // Long enough for both the projectile's flight and the smoke to end, so the pool counts
        // below are final.
        RunSeconds(2.5f);
        EXPECT_EQ(LiveBullets(), 0u) << "projectiles that hit nothing go back to the pool";
        EXPECT_EQ(SpawnedEffects(), effects) << "and so does the smoke";
        player->ClearGun();
    }
}

TEST_F(Firing, TheLaserFiresAtAnyRoundCountAndShowsNoMagazine) {
    // The first laser has no magazine; a later finish has the designer's twelve, never used.
    for (int laser : {kLaser, kLaserGold}) {
        SCOPED_TRACE(laser);
        OpenGun(laser);
        ASSERT_EQ(Gun()->data.gunType, GunType::LAZER);
        const int shots = Shots();
        for (int i = 0; i < 3; ++i) Tap(kFireArea);
        // A fourth touch that stays down. Three taps and this one make the four shots expected,
        // and the beam is checked before the release.
        Hold(kFireArea);
        EXPECT_EQ(Shots(), shots + 4);
        EXPECT_EQ(Gun()->bulletCout, Gun()->data.gunConfig.maxBullet);
        EXPECT_TRUE(Gun()->objFire->ActiveSelf()) << "the beam shows for a moment";
        Release();
        // Waits past the out-of-bullets delay, because a laser whose maxBullet is 0 could
        // otherwise be taken for an empty gun and bring up the popup.
        RunSeconds(Weapon::kOutOfBulletsDelay + 0.2f);
        EXPECT_FALSE(Gun()->objFire->ActiveSelf());
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(screen->bulletUi->objBulletList->ActiveSelf());
        EXPECT_FALSE(screen->bulletUi->objBulletUi->ActiveSelf());
        ASSERT_TRUE(Tap("ScreenInGameGun/TopBar/btnBack"));
    }
}

TEST_F(Firing, BombsAndLaunchersSetOffTheirExplosionsOnTheirOwnTimers) {
    struct Case { int gun; float appearsAfter; float lasts; };
    // The grenade's effect is there at the tap and gone by 2.1 s. The bazooka's is missing at the
    // tap, there at 1.6 s and gone by 4.6 s.
    for (Case c : {Case{kGrenade, 0, 2}, Case{kBazooka, 1.5f, 3}}) {
        SCOPED_TRACE(c.gun);
        OpenGun(c.gun);
        size_t base = SpawnedEffects();
        Tap(kFireArea);
        EXPECT_EQ(SpawnedEffects(), base + (c.appearsAfter > 0 ? 0 : 1));
        RunSeconds(c.appearsAfter + 0.1f);
        EXPECT_EQ(SpawnedEffects(), base + 1);
        RunSeconds(c.lasts);
        EXPECT_EQ(SpawnedEffects(), base) << "returned to the pool";
        // Clears what this weapon's last shot may have opened, so that the next case starts
        // without a popup in front.
        ui->HidePopup("PopupOutOfBullet");
        player->ClearGun();
    }
}

TEST_F(Firing, TheStunGrenadeWhitesOutTheViewAndFadesAfterTwoSeconds) {
    OpenGun(kStunGrenade);
    auto* cloud = Gun()->objFire->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->color.a, 0.0f);
    Tap(kFireArea);
    EXPECT_EQ(cloud->color.a, 1.0f);
    // Just short of the two seconds the cloud must stay opaque. The next wait ends at 4.1 s, by
    // when the fade has to be complete.
    RunSeconds(1.9f);
    EXPECT_EQ(cloud->color.a, 1.0f);
    RunSeconds(2.2f);
    EXPECT_NEAR(cloud->color.a, 0.0f, 1e-3);
}

TEST_F(Firing, PuttingTheGunAwayReturnsItsLiveEffects) {
    OpenGun(kMinigun);
    size_t base = SpawnedEffects();
    Mode("toggleAuto");
    ASSERT_TRUE(Hold(kFireArea));
    RunSeconds(0.5f);
    Release();
    RunFrames(1);
    EXPECT_GT(LiveFx(), 5u);
    player->ClearGun();
    // One frame is enough for the smoke but not for the projectiles, so the full count is compared
    // with base only a second later.
    RunFrames(1);
    EXPECT_EQ(LiveFx(), 0u) << "smoke goes back at once; projectiles finish their flight";
    RunSeconds(1);
    EXPECT_EQ(SpawnedEffects(), base);
}

TEST_F(Firing, TakingUpAGunOverAnotherReturnsTheFirstOnesEffects) {
    OpenGun(kAk);
    size_t base = SpawnedEffects();
    Tap(kFireArea);
    ASSERT_GT(SpawnedEffects(), base);
    // Swaps guns without ClearGun, so SetGun itself has to give back the smoke of the gun it
    // replaces. The catalogue is indexed directly by the entry id.
    player->SetGun(propbox::GunCatalogue().dataList[kMinigun]);
    RunSeconds(1);
    EXPECT_EQ(SpawnedEffects(), base);
}

// ---- torch --------------------------------------------------------------------------------------

namespace {
// Has no SetUp that boots, because each test decides how the devices and the camera permission are
// set up.
class Torch : public GunWorld {};
}

TEST_F(Torch, AShotPulsesTheTorchOnlyWithTheFlashSwitchAndAGrantedCamera) {
    struct Case { bool grant, flash; int pulses; };
    for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.grant) + std::to_string(c.flash));
        // Starts each case from a new game, and the events are cleared so that the torch counts
        // belong to this case alone.
        Reboot();
        record.events.clear();
        // Capturing starts before Boot, since a refused permission is logged while the game starts
        // up.
        engine::LogCapture log;
        Boot(c.grant);
        RunFrames(2);
        DataManager::Instance()->GetData<DataBombUser>()->SetFlash(c.flash);
        OpenGun(kAk);
        Tap(kFireArea);
        // Covers the whole 0.05 s pulse, so its switching off is recorded too.
        RunSeconds(0.2f);
        EXPECT_EQ(Events("torch:on"), c.pulses);
        EXPECT_EQ(Events("torch:off"), c.pulses);
        EXPECT_EQ(Shots(), 1) << "everything but the torch works";
        EXPECT_EQ(log.Contains("User did not grant camera permissions"), !c.grant);
    }
}

TEST_F(Torch, TwoShotsCloserThanThePulseEndWithTheFirstPulse) {
    Boot();
    RunFrames(2);
    OpenGun(kAk);
    Hold(kFireArea);   // each gesture runs one frame
    Release();
    Hold(kFireArea);   // 2 frames (0.033 s) after the first shot
    ASSERT_EQ(Events("torch:on"), 2);
    Release();
    int sinceSecond = 0;
    // Counts frames until the first off event. The limit of 10 keeps a torch that never goes off
    // from hanging the test.
    while (Events("torch:off") == 0 && sinceSecond < 10) {
        RunFrames(1);
        ++sinceSecond;
    }
    EXPECT_EQ(Events("torch:off"), 1);
    // The 1 is the frame run by Release after the second shot. Three frames are 0.05 s, so fewer
    // than 3 means the first shot's timer did the switching.
    EXPECT_LT(1 + sinceSecond, 3) << "the first pulse ends before the second shot's 0.05 s are up";
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn()) << "off although the second shot asked for it";
}

TEST_F(Torch, TheCameraIsPreparedOnceAndASecondRequestOnlyLogs) {
    Boot();
    RunFrames(2);
    EXPECT_TRUE(player->isInited) << "prepared at boot";
    EXPECT_NE(player->device, nullptr);
    EXPECT_EQ(Events("permission:granted"), 1);

    // A fresh preparation keeps app-open ads away until 15 s after the answer.
    player->isInited = false;
    // With both fields cleared, the player looks as if the camera had never been prepared, so
    // InitFlash goes through the request again.
    player->device = nullptr;
    ModeServices::SetResumeFromAds(false);
    player->InitFlash();
    EXPECT_TRUE(ModeServices::ResumeFromAds()) << "no app-open ad on return from the permission dialog";
    RunFrames(2);
    EXPECT_NE(player->device, nullptr);
    // With the two frames above, this stops at about 14.53 s. The following 0.6 s takes it to
    // about 15.13 s, just past the limit.
    RunSeconds(14.5f);
    EXPECT_TRUE(ModeServices::ResumeFromAds());
    RunSeconds(0.6f);
    EXPECT_FALSE(ModeServices::ResumeFromAds());

    // Captured only from here, so the one expected line is from the repeated request and not from
    // the preparation above.
    engine::LogCapture log;
    player->InitFlash();
    RunFrames(2);
    EXPECT_EQ(log.Count("Init flash"), 1);
    EXPECT_EQ(Events("permission:granted"), 2) << "the second call asks nothing";
    EXPECT_FALSE(ModeServices::ResumeFromAds());
}

TEST_F(Torch, TheFlashlightKeepsTheTorchInItsStateAndFlipsIt) {
    // Installs only the devices and does not boot the game, so the flashlight has to ask for the
    // permission by itself.
    InstallDevices(true);
    auto& light = E().CreateObject("FlashControl").AddComponent<FlashControl>();
    RunFrames(2);
    EXPECT_EQ(Events("permission:granted"), 1);
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn());
    light.Flash();
    EXPECT_TRUE(light.isFlash);
    EXPECT_TRUE(engine::Devices::GetCamera().TorchOn());
    light.Flash();
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn());
}

TEST_F(GunWorld, TheSharedInputManagerIsReadyWithThePlayerAndItsSquaredShakeThreshold) {
    // This test runs on the plain GunWorld fixture and therefore boots for itself.
    Boot();
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->player.Get(), player);
    EXPECT_FLOAT_EQ(input->shakeDetectionThreshold, 4.0f);
    EXPECT_FLOAT_EQ(input->lowPassFilterFactor, 1.0f / 60.0f);
    EXPECT_TRUE(input->IsGetInput);
    input->SetActive(false);
    EXPECT_FALSE(input->GetSceneObject().ActiveSelf());
}
