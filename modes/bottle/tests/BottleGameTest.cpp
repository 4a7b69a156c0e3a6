// Plays the bottle shooter as a user would: the home's play button, the field's play control and
// touches on the field, over level lists whose bottles stand in the gun's line of fire; checks
// the score, the streak, the best score, the boss's hearts, the walls and the replay.
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/devices/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/world/ParticleSystem.h"
#include "modes/bottle/BulletTrace.h"
#include "modes/bottle/ShotSweep.h"
#include "modes/bottle/Wall.h"
#include "modes/bottle/tests/BottleWorld.h"
#include "modes/gun/Gun.h"
#include "services/ModeServices.h"
#include "ui/LocalizedText.h"

using namespace propbox;
using bottle_tests::BottleWorld;

namespace {

// googletest makes a new fixture for each test, so the scene is booted anew and manager, popup and
// player are set before the test body reads them.
class BottleGame : public BottleWorld {
protected:
    BottleGame() { Boot(); }
    int Score() const { return manager->currentScore; }
    std::string ScoreText() { return TextOf("ScreenInGameGunBottle/txtCurrentScore"); }
    bool EffectOn() {
        auto* gun = dynamic_cast<Gun*>(Held());
        return gun && gun->objEffect && gun->objEffect->ActiveSelf();
    }
    bool AnyPlaying(const std::vector<engine::Handle<engine::ParticleSystem>>& list) {
        for (auto& p : list)
            if (p && p->IsAlive()) return true;
        return false;
    }
    // Gives null when no bottle of the level is a boss, so the tests assert on the result before
    // they use it.
    Bottle* BossOf(GameLevelBottle* level) {
        for (auto& h : level->bottles)
            if (h && h->color == BottleType::Boss) return h.Get();
        return nullptr;
    }
};

// A green bottle that comes along the top of the field into the gun's line 4.4 s after the start.
const std::string kLateGreen = R"({"shape": "line", "from": [2.2, 2.6], "to": [0, 2.6], "speed": 0.5, "bottles": ["green"]})";

}  // namespace

TEST_F(BottleGame, HitsOfAStreakScoreOneOneTwoAndAMissStartsTheStreakAgain) {
    std::string level = Parked({{"green", 0.2f}, {"green", 0.9f}, {"green", 1.6f}});
    // Parked ends its text with the closing bracket of the paths list, so the last bracket is the
    // place to add a fourth path.
    level.insert(level.rfind(']'), "," + kLateGreen);
    UseLevels(List({level}));
    StartRun();
    std::vector<int> scores;
    for (int i = 0; i < 3; ++i) Fire(), scores.push_back(Score());
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(ScoreText(), "4");
    EXPECT_TRUE(EffectOn()) << "a streak of three lights the gun's streak effect";
    EXPECT_TRUE(Level()->tweenX.IsPlaying()) << "and shakes the level";

    Fire();   // the line is empty now: the shot reaches the wall
    EXPECT_EQ(Score(), 4);
    EXPECT_EQ(manager->GetStreak(), 0);
    EXPECT_FALSE(EffectOn());
    EXPECT_FALSE(Level()->tweenX.IsPlaying());

    // Four shots at 11 frames of 1/60 s have used 0.73 s of the 4.4 s, so about 3.67 s remain. A
    // change to the frames that Fire runs must be carried into this sum.
    RunSeconds(4.4f - 4 * 11.0f / 60);   // the late bottle stands in the line
    Fire();
    EXPECT_EQ(Score(), 5) << "after the miss a hit scores 1 again";
}

TEST_F(BottleGame, TheBestShownNeverFallsBelowTheScoreShownAndOutlastsARelaunch) {
    // The three hits empty the line, and the green bottle aside keeps the level from being
    // cleared, so the score is read within one level.
    UseLevels(List({Parked({{"green", 0.2f}, {"green", 0.9f}, {"green", 1.6f}}, {{"green", 1.0f}})}));
    StartRun();
    for (int i = 0; i < 3; ++i) {
        Fire();
        EXPECT_EQ(TextOf("ScreenInGameGunBottle/txtHightScoreInGame"), "Best: " + ScoreText()) << "after hit " << i + 1;
    }
    EXPECT_EQ(Score(), 4);
    EXPECT_EQ(E().Prefs().GetInt("HightScore"), 4) << "the streak bonus counts at once";
    GoHome();
    EXPECT_EQ(E().Prefs().GetInt("HightScore"), 4);
    EXPECT_EQ(TextOf("ScreenHomeGunBottle/txtHightScore"), "Best: 4");
    EXPECT_EQ(TextOf("ScreenHomeGunBottle/txtCurrentScore2"), "4");

    // Boot looks up the screens, the popup and the manager again, so the checks below read the
    // relaunched scene, and its best must come from what was stored.
    Relaunch();
    EXPECT_EQ(TextOf("ScreenHomeGunBottle/txtHightScore"), "Best: 4");
    StartRun();
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(TextOf("ScreenInGameGunBottle/txtHightScoreInGame"), "Best: 4");
}

TEST_F(BottleGame, ARedBottleEndsTheStreakButNotTheLevelAndThePopupSaysWhatHappenedInTheUsersLanguage) {
    // Shots come from below, so the order by height is the order of the hits. The green at 2.3 and
    // the red at 2.9 are left for the two shots after the popup.
    UseLevels(List({Parked({{"green", 0.2f}, {"green", 0.9f}, {"red", 1.6f}, {"green", 2.3f}, {"red", 2.9f}}, {{"green", 1.0f}})}));
    StartRun();
    Fire(), Fire(), Fire();
    EXPECT_EQ(Score(), 2);
    EXPECT_EQ(manager->GetStreak(), 0);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->txtTitle->text, "WRONG TARGET");
    EXPECT_EQ(TextOf("PopupOutOfBullet/tfContent/Caption"), "You shot a red bottle");
    EXPECT_EQ(popup->txtClick->text, "CONTINUE");
    EXPECT_FALSE(Visible("PopupOutOfBullet/tfContent/btnClose/imgADS")) << "going on after a wrong target costs no ad";
    EXPECT_EQ(manager->imgPopupIcon->sprite, manager->wrongTargetIcon);
    // Four green bottles less the two broken leave 2; the red ones, broken or not, do not count.
    EXPECT_EQ(Level()->GetCountBottles(), 2) << "the level goes on";

    ASSERT_TRUE(Tap("PopupOutOfBullet/tfContent/btnClose"));
    // The wrong target and the empty magazine share one popup, so its texts, ad icon and picture
    // must be put back once it closes; they are read here while it is hidden.
    RunSeconds(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(popup->txtTitle->text, LocalizedText::Get("gun_out_of_ammo")) << "the next out-of-ammo popup says so";
    EXPECT_EQ(TextOf("PopupOutOfBullet/tfContent/Caption"), LocalizedText::Get("gun_reload_hint"));
    EXPECT_TRUE(popup->isShowADSIcon);
    EXPECT_NE(manager->imgPopupIcon->sprite, manager->wrongTargetIcon);
    // The red bottle ended the streak at 2, so this hit counts as a first one: 2 + 1 = 3. With the
    // streak unbroken it would have added 2.
    Fire();
    EXPECT_EQ(Score(), 3);

    // The chosen language outlives the test, so the destructor selects English again even when a
    // failed ASSERT leaves the test early.
    struct English {
        ~English() { engine::Localization::Select(0); }
    } restore;
    engine::Localization::Select(1);   // German
    Fire();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->txtTitle->text, "FALSCHES ZIEL");
    EXPECT_EQ(TextOf("PopupOutOfBullet/tfContent/Caption"), "Du hast eine rote Flasche getroffen");
    EXPECT_EQ(popup->txtClick->text, "WEITER");
}

TEST_F(BottleGame, TheBossShowsItsHeartsTakesThreeHitsAndCountsHalfASecondAfterTheLast) {
    // The green bottle aside starts after the boss: the hearts stay.
    UseLevels(List({Parked({{"boss", 1.2f}}, {{"green", 1.0f}}, R"("boss": {"portrait": "king", "maxHealth": 3})")}));
    // StartRun is not used here, since the introduction has to be seen between the two taps: shown
    // at 0.6 s, gone by 3.2 s.
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnPlay"));
    RunSeconds(0.6f);
    EXPECT_TRUE(Visible("ScreenInGameGunBottle/objHiBoss/objBoss")) << "the boss is introduced";
    RunSeconds(2.6f);
    EXPECT_FALSE(Visible("ScreenInGameGunBottle/objHiBoss"));
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/Play"));
    EXPECT_EQ(HeartsShown(), 3);
    Bottle* boss = BossOf(Level());
    ASSERT_NE(boss, nullptr);

    Fire();
    EXPECT_EQ(HeartsShown(), 2);
    EXPECT_TRUE(boss->_stunned);
    EXPECT_TRUE(AnyPlaying(boss->goodParticles)) << "a hit shows an emoji";
    Fire();
    EXPECT_EQ(HeartsShown(), 1);
    Fire();
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_TRUE(boss->IsBroken());
    // Fire runs 8 frames after its tap, about 0.13 s, which is less than the delay before the
    // break is counted; the further 0.5 s carries the run past it.
    EXPECT_EQ(Score(), 0) << "counted only after half a second";
    RunSeconds(0.5f);
    EXPECT_EQ(Score(), 1);
}

TEST_F(BottleGame, AShotThatReachesAWallIsAMissAndTheBossTauntsIt) {
    UseLevels(List({Parked({{"green", 0.4f}, {"green", 1.1f}}, {{"boss", 2.0f}},
                           R"("boss": {"portrait": "robot", "maxHealth": 2})")}));
    StartRun(3.0f);
    Fire(), Fire();
    ASSERT_EQ(manager->GetStreak(), 2);
    Bottle* boss = BossOf(Level());
    ASSERT_NE(boss, nullptr);
    // Checked before the miss as well, so the taunt found after it must come from the shot that
    // reached the wall.
    EXPECT_FALSE(AnyPlaying(boss->badParticles));
    Fire();
    EXPECT_EQ(manager->GetStreak(), 0);
    EXPECT_EQ(Score(), 2);
    EXPECT_TRUE(AnyPlaying(boss->badParticles));
    ASSERT_NE(ShotSweep::Active(), nullptr);
    EXPECT_EQ(ShotSweep::Active()->ShotCount(), 0u) << "the wall sent the projectile back";
}

TEST_F(BottleGame, AfterTheLastLevelAnEarlierLevelThatIsNoBossIsReplayed) {
    std::vector<std::string> list;
    for (int i = 0; i < 7; ++i) list.push_back(Parked({{"green", 1.0f}}));
    // UseLevels sets maxLevel to the last index, so seven levels give 6. From there the replay can
    // choose index 5 alone, and 5 is followed by 6 again, which gives the 5, 6, 5 at the end.
    UseLevels(List(list));
    StartRun();
    std::vector<int> played;
    for (int shot = 0; shot < 10; ++shot) {
        // Noted before the shot, because breaking the single bottle clears the level and the
        // second that follows brings the next one.
        played.push_back(manager->currentLevel);
        Fire();
        RunSeconds(1.0f);
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 5, 6, 5}));
    EXPECT_EQ(TextOf("ScreenInGameGunBottle/txtLevel"), LocalizedText::Get("bottle_level", {"7"}));
    // The streak runs on across levels: ten hits without a miss score 1, 1, then 2 to 9, which
    // makes 46.
    EXPECT_EQ(Score(), 1 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9);
}

TEST_F(BottleGame, BottlesWaitForTheLevelToArriveAndForThePlayControl) {
    // Without UseLevels the authored list is played, as a parked bottle would not show whether it
    // waits.
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnPlay"));
    RunSeconds(1.2f);
    ASSERT_NE(Level(), nullptr);
    Bottle* b = Level()->bottles.front().Get();
    const engine::Vector3 at = b->GetTransform().Position();
    const engine::Vector3 turned = b->GetTransform().LocalEulerAngles();
    RunSeconds(1.0f);
    EXPECT_EQ(b->GetTransform().Position().x, at.x);
    EXPECT_EQ(b->GetTransform().LocalEulerAngles().z, turned.z);
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/Play"));
    RunSeconds(0.5f);
    EXPECT_GT(engine::Vector3::Distance(b->GetTransform().Position(), at), 0.2f);
    // Neighbours break with sounds of their own.
    const auto& greens = Level()->bottles;
    ASSERT_GE(greens.size(), 2u);
    for (size_t i = 1; i < greens.size(); ++i) {
        ASSERT_TRUE(greens[i]->glassClip);
        EXPECT_NE(greens[i]->glassClip, greens[i - 1]->glassClip);
    }
}

// Frames of 1/30 and 1/144 s: a shot crosses more than a bottle's width in one 30th of a second.
class ShotsAtAFrameRate : public BottleGame, public ::testing::WithParamInterface<int> {
protected:
    // Steps the engine itself instead of using RunSeconds, so that the frame length is the tested
    // one. The last step may run over the time: 0.03 s is one frame at 30 a second and five at
    // 144.
    void Frames(float seconds) {
        const float dt = 1.0f / float(GetParam());
        for (float t = 0; t < seconds; t += dt) E().Frame(dt);
    }
    // Fire would run its frames at the test world's own length, so the press and release are fed
    // by hand at the middle of the button, with frames between them for the press to be seen.
    void FireAtRate() {
        engine::SceneObject* fire = FindAny("ScreenInGameGunBottle/btnFire");
        const engine::RectTransform& rt = *fire->GetRectTransform();
        const engine::Vector2 at = engine::Canvas::LocalToScreen(rt, rt.GetRect().Center());
        E().GetInput().FeedPointerDown(at);
        Frames(0.03f);
        E().GetInput().FeedPointerUp(at);
        Frames(0.2f);
    }
};

TEST_P(ShotsAtAFrameRate, AShotBreaksTheFirstBottleOnItsWayAndNoneBehindIt) {
    UseLevels(List({Parked({{"red", 1.2f}, {"green", 2.0f}}, {{"green", 1.0f}})}));
    StartRun();
    Bottle* red = Level()->redBottles.front().Get();
    Bottle* behind = nullptr;
    // The bottle aside is green too, so the one behind the red is told apart by its place near x
    // 0.
    for (auto& h : Level()->bottles)
        if (std::fabs(h->GetTransform().Position().x) < 0.1f) behind = h.Get();
    ASSERT_NE(behind, nullptr);
    FireAtRate();
    EXPECT_TRUE(red->IsBroken());
    EXPECT_FALSE(behind->IsBroken());
    EXPECT_TRUE(PopupShown());
    ASSERT_TRUE(Tap("PopupOutOfBullet/tfContent/btnClose"));
    Frames(1.0f);
    FireAtRate();
    EXPECT_TRUE(behind->IsBroken()) << "a broken bottle lets the next shot through";
    EXPECT_EQ(Score(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, ShotsAtAFrameRate, ::testing::Values(30, 144));

TEST(BottleWall, OutsideTheBottleSceneAWallOnlyTakesTheProjectileBack) {
    struct Range : testing_support::TestWorld {
        void TestBody() override {}
        void Run() {
            E().RegisterScene("Range", 9, [](engine::Scene&) {
                engine::Engine& e = engine::Engine::Current();
                engine::SceneObject& field = e.CreateObject("GameLevelManager");
                field.AddComponent<ShotSweep>();
                field.AddComponent<GameLevelManager>();
                engine::SceneObject& wall = e.CreateObject("Wall", &field.GetTransform());
                wall.GetTransform().SetPosition({0, 3, 0});
                // Both colliders are disabled and handed over as shapes, so the meeting is worked
                // out from their geometry. The box spans y 2.5 to 3.5 around the wall at 3.
                auto& box = wall.AddComponent<engine::BoxCollider2D>();
                box.size = {6, 1};
                box.SetEnabled(false);
                wall.AddComponent<Wall>().shape = &box;
            });
            E().LoadSceneNow("Range");
            RunFrames(1);
            // A miss would set the streak to 0, so it must start from another value for the last
            // check to tell the difference.
            E().FindObjectOfType<GameLevelManager>()->streakShot = 2;
            engine::SceneObject& shot = E().CreateObject("Shot");
            shot.SetTag("Bullet");
            auto& shape = shot.AddComponent<engine::CircleCollider2D>();
            shape.SetEnabled(false);
            shot.AddComponent<BulletTrace>().shape = &shape;
            // One frame passes with the shot at its start below the wall; the jump after it then
            // makes a path from y 0 to y 6 that begins and ends outside the box.
            RunFrames(1);
            shot.GetTransform().SetPosition({0, 6, 0});   // far past the wall within a frame
            RunFrames(1);
            EXPECT_FALSE(shot.ActiveSelf()) << "back to its pool";
            EXPECT_EQ(E().FindObjectOfType<GameLevelManager>()->GetStreak(), 2) << "no miss outside the bottle scene";
        }
    } range;
    range.Run();
}
