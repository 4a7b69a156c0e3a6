// The bomb screens of the main scene driven as a user would: the catalogue and its unlocks,
// the clock dial, the grenade buttons, the time keys, the cracked screen after an explosion
// and every way back to a bomb that is set up again.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "modes/timebomb/ActiveGrenade.h"
#include "modes/timebomb/BombKeypad.h"
#include "modes/timebomb/BombPlaceTime.h"
#include "modes/timebomb/RotateClockFinger.h"
#include "modes/timebomb/TimeSelection.h"
#include "modes/timebomb/tests/BombWorld.h"
#include "services/ModeServices.h"

using namespace propbox;
using propbox::TimeBomb::BombSetup;
using timebomb_tests::BombWorld;

namespace {

// Drives the screens by taps and raw pointer input. The helpers turn dial angles into screen
// points, run one frame after each pointer event, and bring a bomb to its explosion quickly.
class BombScreens : public BombWorld {
protected:
    void SetUp() override { Boot(); }

    // ---- the dial of the classic bomb
    RotateClockFinger* Finger() {
        engine::SceneObject* o = FindAny(BombPath("BombClassic") + "/Dial/RotateClockFinger");
        return o ? o->GetComponent<RotateClockFinger>() : nullptr;
    }
    // A screen point on the dial, `radius` canvas units from its centre at `degrees`
    // counter-clockwise from 3 o'clock.
    engine::Vector2 OnDial(float degrees, float radius) {
        // std::cos and std::sin take radians.
        const float r = degrees * 3.14159265f / 180;
        return ScreenOf(BombPath("BombClassic") + "/Dial", {radius * std::cos(r), radius * std::sin(r)});
    }
    float Ring() { return 0.7f * Finger()->maxDistance; }   // well on the ring
    // Each pointer event gets a frame of its own; fed together, the positions in between might not
    // be seen, and the dial's top mark depends on the one before.
    void Press(engine::Vector2 at) { E().GetInput().FeedPointerDown(at); Run(1); }
    void Move(engine::Vector2 to) { E().GetInput().FeedPointerMove(to); Run(1); }
    void Lift(engine::Vector2 at) { E().GetInput().FeedPointerUp(at); Run(1); }
    // Pass the result through Wrapped before comparing: the same turn may be given as 300 or as
    // -60 degrees.
    float FingerTurn() { return Finger()->GetTransform().LocalEulerAngles().z; }

    bool GlassShown() { return Visible("ScreenBombDetail/brokenScreenBtn"); }
    // Leaves the bomb about 0.1 s past its explosion, since the 0.3 s countdown is run for 0.4 s.
    // The tests that wait for the glass count from there.
    void BlowUp(BombSetup& bomb) {
        bomb.time = 0.3f;
        bomb.StartCountDown();
        RunFor(0.4f);
        ASSERT_TRUE(bomb.exploded);
    }
    // Set up again means not running, not exploded and back at the 10 seconds of kStartTime.
    bool SetUpAgain(BombSetup& bomb) { return !bomb.startedCountdown && !bomb.exploded && bomb.time == 10; }
};

// Turns an angle into (−180, 180].
float Wrapped(float a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

}  // namespace

// Makes a copy of each template in the catalogue, checks the parts it needs, and counts which kind
// of control it carries.
TEST_F(BombScreens, EveryCatalogueBombHasATemplateSetByADialGrenadesOrKeysWithItsOwnSounds) {
    auto* bombs = DataManager::Instance()->GetAsset<BombsAsset>();
    ASSERT_NE(bombs, nullptr);
    ASSERT_EQ(bombs->bombList.size(), 7u);
    int dials = 0, grenades = 0, keys = 0;
    // The tick clips of the bombs seen so far; comparing each new one with all of them finds a
    // clip shared by any two.
    std::vector<engine::AudioClipPtr> ticks;
    for (const BombData& entry : bombs->bombList) {
        SCOPED_TRACE(entry.name);
        const engine::Prefab* prefab = entry.GetPrefab();
        ASSERT_NE(prefab, nullptr) << "the template " << entry.bombPrefabName << " is found when it is needed";
        engine::SceneObject& copy = E().Instantiate(*prefab, &detail->parentTrans.Get()->GetTransform());
        BombSetup* bomb = copy.GetComponent<BombSetup>();
        ASSERT_NE(bomb, nullptr);
        EXPECT_TRUE(bomb->text);
        EXPECT_TRUE(bomb->tickyAudio && bomb->speedUpTickyAudio && bomb->explodeAudio && bomb->bombActionAudio);
        EXPECT_NE(bomb->tickyAudio, bomb->speedUpTickyAudio);
        for (const auto& other : ticks) EXPECT_NE(other, bomb->tickyAudio) << "each bomb ticks its own way";
        ticks.push_back(bomb->tickyAudio);
        if (auto* finger = copy.GetComponentInChildren<RotateClockFinger>()) {
            ++dials;
            auto* face = dynamic_cast<engine::RectTransform*>(finger->GetTransform().Parent());
            ASSERT_NE(face, nullptr);
            EXPECT_GT(finger->minDistance, 0);
            // Half the face's width is its radius. The hole has to end inside it and the outer
            // limit has to lie beyond it.
            EXPECT_LT(finger->minDistance, face->Size().x / 2);
            EXPECT_GT(finger->maxDistance, face->Size().x / 2) << "the ring takes a touch just off the face";
        }
        // The comparison adds 1 when the copy has such a control and 0 when it has none.
        grenades += copy.GetComponentInChildren<TimeSelection>() != nullptr;
        keys += copy.GetComponentInChildren<BombKeypad>() != nullptr;
        engine::Destroy(copy);
        Run(1);
    }
    // Three dials, two rows of grenades and two sets of keys make up the seven bombs, so adding a
    // bomb to the catalogue changes one of these counts as well as the size above.
    EXPECT_EQ(dials, 3);
    EXPECT_EQ(grenades, 2);
    EXPECT_EQ(keys, 2);
}

TEST_F(BombScreens, TheFirstBombOpenedMovesTheTabBarKeysOnce) {
    struct Row { int gun, mine; int gunAfter, mineAfter; };
    // A key at 0 goes to 1, a key at 1 stays there, and a higher one grows by one: 2 becomes 3 and
    // 5 becomes 6.
    const Row rows[] = {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 5, 3, 6}};
    for (const Row& r : rows) {
        // Without bomb_f the next opening counts as the first ever, which lets each row begin
        // afresh in the same app.
        E().Prefs().DeleteKey("bomb_f");
        E().Prefs().SetInt("noti_bomb", 0);
        E().Prefs().SetInt("noti_gun", r.gun);
        E().Prefs().SetInt("noti_mine", r.mine);
        OpenBomb(kClassic);
        EXPECT_EQ(E().Prefs().GetInt("noti_bomb"), 2);
        EXPECT_EQ(E().Prefs().GetInt("noti_gun"), r.gunAfter);
        EXPECT_EQ(E().Prefs().GetInt("noti_mine"), r.mineAfter);
        EXPECT_TRUE(E().Prefs().HasKey("bomb_f"));
        ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack"));
        // bomb_f exists by now, so opening another bomb must leave both keys at the values just
        // reached.
        OpenBomb(kDynamite);
        EXPECT_EQ(E().Prefs().GetInt("noti_gun"), r.gunAfter) << "a later bomb changes nothing";
        EXPECT_EQ(E().Prefs().GetInt("noti_mine"), r.mineAfter);
        ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack"));
    }
}

TEST_F(BombScreens, ALockedBombIsUnlockedByARewardOpensAtOnceAndIsDrawnUnlockedAfterwards) {
    ASSERT_TRUE(Tap("ScreenSelectMode/btnTimeBomb"));
    ChoseBombs* c4 = collection->bombList[kC4].Get();
    ASSERT_TRUE(c4->Locked());
    EXPECT_EQ(c4->imgBombIcon->color.r, 0) << "a black silhouette";
    EXPECT_FALSE(collection->bombList[kClassic]->Locked());
    // Cell 2 is the C4's, the same 2 that IsUnlockMode is asked about below.
    ASSERT_TRUE(Tap("ScreenBombCollection/ChoseBombs[2]/btnAds"));
    // The unlock and the opening both wait for the reward, so checking right after the tap would
    // be too early; 20 frames are a third of a second.
    Run(20);   // the reward comes a moment after the video
    EXPECT_TRUE(settings->IsUnlockMode(2));
    EXPECT_TRUE(detail->isShowing);
    ASSERT_NE(Bomb(), nullptr);
    EXPECT_EQ(detail->txtName->text, "C4 Charge");
    ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack"));
    EXPECT_TRUE(collection->isShowing);
    // The cell is read again after the return, since its lock and its black picture have to be
    // redrawn from the changed settings.
    EXPECT_FALSE(collection->bombList[kC4]->Locked());
    EXPECT_EQ(collection->bombList[kC4]->imgBombIcon->color.r, 1);
}

// The strokes run one after another on the same bomb. Every pointer position goes through
// ReadDial, which needs the step of the position before it to decide what the top mark means.
TEST_F(BombScreens, DraggingTheFingerRoundTheDialSetsItsSecondsAndTheTopMarkHoldsFromFiftyNineOrOne) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    EXPECT_FLOAT_EQ(Wrapped(FingerTurn()), -60) << "it starts at the 10-second mark";
    const float ring = Ring();
    // Each stroke: the pointer goes down at the first angle (degrees counter-clockwise from
    // 3 o'clock), moves through the others and lifts at the last.
    struct Stroke { std::vector<float> path; int seconds; };
    // The angles keep clear of the 6-degree borders, so that rounding in the screen position
    // cannot tip one into the next sector. In the fifth stroke 105 reads 58 and 99 reads 59, so at
    // 93, the top mark, 59 is held; in the last, 81 reads 2 and 87 reads 1, and 1 is held.
    const Stroke strokes[] = {
        {{-87, -40, 1}, 15},     // from 6 o'clock round to 3 o'clock
        {{-87}, 30},
        {{-179}, 45},            // just below 9 o'clock
        {{-87, 93}, 0},          // to the top straight from 30
        {{105, 99, 93}, 59},     // sliding into the top from 59
        {{81, 87, 93}, 1},       // ... and back into it from 1
    };
    for (const Stroke& s : strokes) {
        Press(OnDial(s.path.front(), ring));
        for (size_t i = 1; i < s.path.size(); ++i) Move(OnDial(s.path[i], ring));
        Lift(OnDial(s.path.back(), ring));
        // Compared exactly, as the dial sets whole seconds and a float holds these without
        // rounding.
        EXPECT_EQ(bomb.time, float(s.seconds)) << "ending at " << s.path.back();
        EXPECT_EQ(Finger()->step, s.seconds);
        // Both sides are wrapped: 45 s is a turn of -270 degrees, which compares as 90.
        EXPECT_NEAR(Wrapped(FingerTurn()), Wrapped(-6.0f * float(s.seconds)), 0.01f);
    }
}

TEST_F(BombScreens, ATouchOffTheRingOrOnAnArmedBombLeavesTheFingerWhereItIs) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    RotateClockFinger& finger = *Finger();
    // The angles would set 15 and then 30 s if the distance were ignored, so a time still at 10
    // shows that the ring was tested.
    Press(OnDial(1, 0.5f * finger.minDistance));   // inside the ring's hole
    Move(OnDial(-87, 0.5f * finger.minDistance));
    Lift(OnDial(-87, 0.5f * finger.minDistance));
    EXPECT_EQ(bomb.time, 10);
    // On the ring the same angle does set 15 s, which shows that the touch before was refused for
    // its distance alone.
    Press(OnDial(1, Ring()));
    EXPECT_EQ(bomb.time, 15);
    // The angle now stands for 30 s but the distance is past the limit, so the value last read on
    // the ring stays.
    Move(OnDial(-87, 1.2f * finger.maxDistance));   // dragged off the ring's outer edge
    Lift(OnDial(-87, 1.2f * finger.maxDistance));
    EXPECT_EQ(bomb.time, 15);

    ASSERT_TRUE(Tap(BombPath("BombClassic") + "/btnStart"));
    EXPECT_TRUE(bomb.startedCountdown);
    EXPECT_FALSE(FindAny(BombPath("BombClassic") + "/btnStart")->GetComponent<engine::Button>()->interactable)
        << "the start control rests while the bomb runs";
    // Takes 15 s to about 12.95; the two frames of the touch below bring it to about 12.92, within
    // the tolerance.
    RunFor(2.05f);
    Press(OnDial(-87, Ring()));
    Lift(OnDial(-87, Ring()));
    EXPECT_NEAR(bomb.time, 12.9f, 0.1f) << "no new time while armed";
    // The finger stands at the floored second: 12.9 s left shows as 12, a turn of -72 degrees.
    EXPECT_NEAR(Wrapped(FingerTurn()), Wrapped(-6.0f * 12), 0.01f) << "the finger follows the whole seconds left";
    // About 12.9 s of countdown and 1.1 s until the glass make 14.0, which leaves 0.2 s to spare.
    RunFor(14.2f);   // the explosion, and the glass 1.1 s after it
    ASSERT_TRUE(bomb.exploded);
    EXPECT_NEAR(Wrapped(FingerTurn()), 0, 0.01f) << "run down to 0";
    ASSERT_TRUE(Tap("ScreenBombDetail/brokenScreenBtn"));
    // The tap on the glass sets the time to 10 again, and the finger has to follow it to -60
    // degrees although no one touched the dial.
    EXPECT_NEAR(Wrapped(FingerTurn()), -60, 0.01f) << "set up again: back at the 10-second mark";
    EXPECT_EQ(finger.step, 10);
}

// Follows the row of buttons and the bomb's picture through a whole round: tapped, counting,
// exploded, behind the glass, and set up again.
TEST_F(BombScreens, AGrenadeButtonArmsWithItsTimeHidesTheRowAndPulsesTheBombUntilItIsSetUpAgain) {
    OpenBomb(kDynamite);
    BombSetup& bomb = *Bomb();
    const std::string row = BombPath("BombDynamite") + "/TimeSelection/ActiveGrenade";
    EXPECT_EQ(FindAny(row + "[0]/timeTmp")->GetComponent<engine::Text>()->text, "5");
    EXPECT_EQ(FindAny(row + "[2]/timeTmp")->GetComponent<engine::Text>()->text, "30");
    ASSERT_TRUE(Tap(row + "[0]"));
    EXPECT_TRUE(bomb.startedCountdown);
    EXPECT_FLOAT_EQ(bomb.time, 5);
    EXPECT_FALSE(Visible(row)) << "the whole row hides";
    EXPECT_FALSE(Visible(BombPath("BombDynamite") + "/panelTutorial"));
    engine::Transform& picture = FindAny(BombPath("BombDynamite") + "/imgBomb")->GetTransform();
    // The pulse runs from scale 1 to 0.8 in one second, so it is at 0.9 after half of it.
    RunFor(0.5f);
    EXPECT_NEAR(picture.LocalScale().x, 0.9f, 0.02f) << "halfway down a one-second pulse to 0.8";
    // Together with the half second above this is 6.2 s: the 5 s of the countdown and time for the
    // glass to break.
    RunFor(5.7f);   // the explosion, then the cracked screen
    ASSERT_TRUE(GlassShown());
    // Just over the five seconds the glass stays, after which the bomb is set up again without a
    // tap.
    RunFor(5.1f);
    EXPECT_TRUE(SetUpAgain(bomb));
    EXPECT_TRUE(Visible(row + "[1]"));
    // The scale has to be exactly 1 again; a pulse merely stopped would leave the picture at some
    // size in between.
    EXPECT_FLOAT_EQ(picture.LocalScale().x, 1);
}

TEST_F(BombScreens, TimeKeysStepUntilALimitIsReachedAndRestWhileArmed) {
    OpenBomb(kC4);
    BombSetup& bomb = *Bomb();
    const std::string keys = BombPath("BombC4") + "/BombKeypad/btnTime";   // −1:00, −0:10, +0:10, +1:00
    // Ten seconds below kMaxTime, so the step of 60 is still taken and ends above the limit. From
    // 3650 the next one is refused, because TakesTimeStep looks at the time before the step.
    bomb.time = 3590;
    ASSERT_TRUE(Tap(keys + "[3]"));
    EXPECT_FLOAT_EQ(bomb.time, 3650) << "a step past the limit is taken whole";
    EXPECT_EQ(Display(), "60:50");
    ASSERT_TRUE(Tap(keys + "[3]"));
    EXPECT_FLOAT_EQ(bomb.time, 3650) << "a further step up is refused";
    EXPECT_EQ(Plays(bomb.buttonAudio), 1) << "a refused step makes no sound";
    // 30 - 60 would be -30; TimeAfterStep stops it at 0, so that the next +0:10 reads 00:10 and is
    // not used up in climbing back to zero.
    bomb.time = 30;
    ASSERT_TRUE(Tap(keys + "[0]"));
    EXPECT_FLOAT_EQ(bomb.time, 0) << "a step down stops at 00:00";
    EXPECT_EQ(Display(), "00:00");
    // A step that is cut short at 0 still counts as taken, so it sounds the button; the step down
    // from 0 that follows does not.
    EXPECT_EQ(Plays(bomb.buttonAudio), 2);
    ASSERT_TRUE(Tap(keys + "[1]"));
    EXPECT_FLOAT_EQ(bomb.time, 0);
    EXPECT_EQ(Plays(bomb.buttonAudio), 2) << "nothing left to take away";
    ASSERT_TRUE(Tap(keys + "[2]"));
    EXPECT_EQ(Display(), "00:10") << "the first step up shows at once";
    ASSERT_TRUE(Tap(keys + "[2]"));
    EXPECT_FLOAT_EQ(bomb.time, 20);
    ASSERT_TRUE(Tap(BombPath("BombC4") + "/btnArm"));
    EXPECT_TRUE(bomb.startedCountdown);
    // Tapping runs frames of its own, so the time to expect is worked out from the frames that
    // passed and not taken as unchanged.
    const float left = bomb.time;
    const long long before = Frame();
    // The result is left unchecked on purpose of the comparison below: whether or not the key can
    // be tapped now, the time must only have run down.
    Tap(keys + "[3]");
    EXPECT_NEAR(bomb.time, left - float(Frame() - before) * kStep, 1e-3f) << "no step while armed";
}

// The runs add up from the blast: 0.1 s are gone after BlowUp and 1.3 s at the first sight of the
// glass, which has then been up for 0.2 s. The next run brings that to 4.9 s and the last to 5.1,
// one on each side of the five-second limit.
TEST_F(BombScreens, TheCrackedScreenStaysFiveSecondsThenTheBombIsSetUpAgain) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    BlowUp(bomb);
    EXPECT_FALSE(GlassShown()) << "the glass breaks a moment after the blast";
    RunFor(1.2f);   // the classic bomb's glass breaks 1.1 s after the blast
    ASSERT_TRUE(GlassShown());
    EXPECT_EQ(ModeServices::GetPref("done_ads"), 1) << "the cracked screen counts as a main action";
    RunFor(4.7f);
    EXPECT_TRUE(GlassShown());
    // The reset belongs to the end of the glass, so the bomb has to stay exploded for as long as
    // the glass is shown.
    EXPECT_FALSE(SetUpAgain(bomb));
    RunFor(0.2f);
    EXPECT_FALSE(GlassShown());
    EXPECT_TRUE(SetUpAgain(bomb));
    EXPECT_EQ(Display(), "00:10");
}

TEST_F(BombScreens, ATapOrTheBackKeyOnTheCrackedScreenSetsTheBombUpAtOnceAndTheTimedResetIsDropped) {
    OpenBomb(kClassic);
    BombSetup& bomb = *Bomb();
    // Both ways are tried on the same bomb, one after the other, so the second round also shows
    // that the first left it usable.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "tap");
        BlowUp(bomb);
        RunFor(1);
        ASSERT_TRUE(GlassShown());
        if (backKey) Back();
        else ASSERT_TRUE(Tap("ScreenBombDetail/brokenScreenBtn"));
        EXPECT_FALSE(GlassShown());
        EXPECT_TRUE(SetUpAgain(bomb));
        // The back key is used up by the glass; were it passed on to the screen, the bomb would be
        // closed as it is by the back button.
        EXPECT_TRUE(detail->isShowing) << "the bomb stays on screen";
        bomb.StartCountDown();
        RunFor(4.5f);   // past the moment the dropped reset would have come
        EXPECT_TRUE(bomb.startedCountdown) << "the new countdown runs on";
        // The countdown started above is still running, so the bomb is set up again before the
        // next round blows it up.
        bomb.OnInit();
    }
}

// Leaves with a countdown under way, so that a bomb carried over to the next opening would show up
// as armed or with less than 10 s.
TEST_F(BombScreens, BackTakesTheBombAwayAndTheNextOpeningStartsAFreshOne) {
    OpenBomb(kClassic);
    // A handle, not an address: a new bomb may well be made where the old one was.
    engine::Handle<BombSetup> first(Bomb());
    first->StartCountDown();
    RunFor(2);
    ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack"));
    EXPECT_TRUE(collection->isShowing);
    EXPECT_FALSE(detail->isShowing);
    EXPECT_EQ(Bomb(), nullptr);
    // The handle turns false once its bomb is destroyed, which a plain pointer could not tell.
    EXPECT_FALSE(first) << "the bomb went with the screen";
    OpenBomb(kClassic);
    ASSERT_NE(Bomb(), nullptr);
    EXPECT_TRUE(SetUpAgain(*Bomb()));
    // Exactly one child: the old bomb is not left lying under the new one.
    EXPECT_EQ(detail->parentTrans->ChildCount(), 1);
    EXPECT_EQ(Display(), "00:10");
}

// The glass is due 1.1 s after the blast, but the screen is left about 0.1 s after it, while that
// delay is still pending. It must not reach the bomb opened next on the same screen.
TEST_F(BombScreens, LeavingBeforeTheGlassBreaksLeavesTheNextBombAlone) {
    OpenBomb(kClassic);
    BlowUp(*Bomb());
    ASSERT_TRUE(Tap("ScreenBombDetail/TopBar/btnBack")) << "left before the glass breaks";
    OpenBomb(kDynamite);
    BombSetup& next = *Bomb();
    next.StartCountDown();
    // Long past the first bomb's glass delay, yet short of the 10 s the dynamite starts with, so
    // this bomb has no glass of its own to show and must still be counting.
    RunFor(6);
    EXPECT_FALSE(GlassShown());
    EXPECT_TRUE(next.startedCountdown) << "the next bomb runs its own course";
}

TEST_F(BombScreens, ADamagedPlaceCounterIsKeptAsideAndBuiltAnew) {
    // Three kinds of damage: text that is not JSON, a string where a number belongs, and a number
    // far too large for the counter.
    for (const char* damage : {"{not json", R"({"placeTime": "many"})", R"({"placeTime": 1e300})"}) {
        SCOPED_TRACE(damage);
        // The running app is dropped before the file is written, so that the Boot below is the one
        // that reads it.
        Reboot();
        const std::filesystem::path file = std::filesystem::path(DataDir()) / "BombPlaceTime.json";
        // Removes the copy set aside in an earlier round, so that finding one below is due to this
        // round's damage.
        std::filesystem::remove(std::filesystem::path(DataDir()) / "BombPlaceTime.json.corrupt");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the app boots.
        std::ofstream(file) << damage;
        Boot();
        auto* counter = DataManager::Instance()->GetData<BombPlaceTime>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->DataSave().placeTime, 0);
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
        // Counting once and starting anew shows that the rebuilt counter can be saved and read
        // back, not merely that it begins at 0 in memory.
        counter->IncreseTimePlace();
        Reboot();
        Boot();
        EXPECT_EQ(DataManager::Instance()->GetData<BombPlaceTime>()->DataSave().placeTime, 1);
    }
}
