// Every level can be won: each gun of the carousel fires along the line of fire it is drawn on,
// and a player with perfect timing clears the authored levels in a row, the replays after the
// last one too, with that gun's magazine, fire rate and reload; the game itself clears a level
// that once could not be cleared; and a list whose target no shot can reach is named as such.
#include <filesystem>
#include <fstream>
#include <random>

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/bottle/BulletTrace.h"
#include "modes/bottle/ShotSweep.h"
#include "modes/bottle/tests/BottleWorld.h"
#include "modes/bottle/tests/PerfectPlayer.h"
#include "modes/gun/Gun.h"
#include "modes/gun/GunItem.h"
#include "ui/LocalizedText.h"

using namespace propbox;
using bottle_tests::BottleWorld;
using bottle_tests::GunTiming;
using bottle_tests::PerfectPlayer;

namespace {

constexpr float kLevelTimeLimit = 120;   // seconds of play a perfect player may take for a level

class Winnable : public BottleWorld {
protected:
    Winnable() { Boot(); }

    // The carousel's guns, as the home lists them.
    std::vector<const GunData*> CarouselGuns() {
        std::vector<const GunData*> out;
        for (const auto& item : home->gunItems)
            if (item) out.push_back(&item->data);
        return out;
    }
    // Hands `gun` to the game's player as the play button does, and reads its timing.
    GunTiming TakeUp(const GunData& gun) {
        game->SetData(gun);
        auto* held = dynamic_cast<Gun*>(Held());
        GunTiming t{gun.gunName, gun.gunConfig.maxBullet, gun.gunConfig.fireRate};
        if (held) t.muzzleY = held->MuzzlePosition().y;
        return t;
    }
    // Plays `count` levels from the first with a perfect player, as the game orders them.
    void PlayThrough(const BottleGunLevelAsset& list, const GunTiming& gun, int count) {
        PerfectPlayer player(gun);
        std::mt19937 dice(7);
        const int maxLevel = int(list.dataList.size()) - 1;
        int level = 0;
        for (int played = 0; played < count; ++played) {
            const LevelLayout& layout = list.layouts[size_t(level)];
            const bottle_tests::LevelOutcome o = player.Play(layout, list.dataList[size_t(level)].maxHealthBoss, kLevelTimeLimit);
            EXPECT_TRUE(o.cleared) << gun.name << ": level " << layout.number << " was not cleared in " << kLevelTimeLimit
                                   << " s; left: " << o.unbroken;
            EXPECT_EQ(o.wrongTargets, 0) << gun.name << ": level " << layout.number;
            if (!o.cleared) return;
            level = BottleRules::NextLevelIndex(level, maxLevel, [&](int lo, int hi) {
                return std::uniform_int_distribution<int>(lo, hi - 1)(dice);
            });
        }
    }
};

}  // namespace

TEST_F(Winnable, EveryCarouselGunIsDrawnWithItsMuzzleOnTheLineOfFireAndItsShotsLeaveAlongIt) {
    const auto guns = CarouselGuns();
    ASSERT_GE(guns.size(), 10u);
    StartRun();
    for (const GunData* gun : guns) {
        SCOPED_TRACE(gun->gunName);
        TakeUp(*gun);
        auto* held = dynamic_cast<Gun*>(Held());
        ASSERT_NE(held, nullptr);
        EXPECT_NEAR(held->MuzzlePosition().x, BottleShots::kLineOfFireX, 1e-3);
        EXPECT_LT(held->MuzzlePosition().y, BottleShots::kLineOfFireFoot) << "the line begins above the muzzle";
        // Quick shots while the gun still recoils and rolls: each leaves on the line.
        ShotSweep* sweep = ShotSweep::Active();
        ASSERT_NE(sweep, nullptr);
        for (int shot = 0; shot < 3; ++shot) {
            Tap("ScreenInGameGunBottle/btnFire");
            for (BulletTrace* trace : E().FindObjectsOfType<BulletTrace>())
                if (trace->GetSceneObject().ActiveInHierarchy()) {
                    EXPECT_NEAR(trace->from.x, BottleShots::kLineOfFireX, 1e-4);
                }
        }
        RunSeconds(1.5f);
        if (PopupShown()) Tap("PopupOutOfBullet/tfContent/btnClose"), RunSeconds(1);
    }
}

TEST_F(Winnable, APerfectPlayerClearsEveryLevelAndTheReplaysWithEachCarouselGun) {
    const BottleGunLevelAsset& authored = BottleLevels();
    ASSERT_GE(authored.dataList.size(), 20u);
    for (const GunData* gun : CarouselGuns()) {
        SCOPED_TRACE(gun->gunName);
        PlayThrough(authored, TakeUp(*gun), int(authored.dataList.size()) + 4);
    }
}

TEST_F(Winnable, InTheGameItselfLevelSevenIsClearedWithTwoDifferentGuns) {
    const auto carousel = CarouselGuns();
    ASSERT_GE(carousel.size(), 2u);
    const std::vector<GunData> guns{*carousel[0], *carousel[1]};   // the items go with each relaunch
    for (const GunData& gun : guns) {
        SCOPED_TRACE(gun.gunName);
        Relaunch();
        StartRun();
        TakeUp(gun);
        manager->currentLevel = 6;   // "Two squares"
        manager->GetLevel();
        RunSeconds(1.5f);   // the level slides in
        // Tap when a green bottle stands on the line and no red one below it does.
        auto onTheLine = [](const Bottle& b, float reach) {
            return !b.IsBroken() && b.GetSceneObject().ActiveInHierarchy() &&
                   std::fabs(b.GetTransform().Position().x - BottleShots::kLineOfFireX) < reach;
        };
        const float reach = LevelBuilder::kBottleRadius + BottleShots::kShotRadius;
        for (int frame = 0; frame < 60 * 120 && manager->currentLevel == 6; ++frame) {
            if (PopupShown()) {
                Tap("PopupOutOfBullet/tfContent/btnClose");
                RunSeconds(1);
                continue;
            }
            GameLevelBottle* level = Level();
            const Bottle* target = nullptr;
            for (auto& h : level ? level->bottles : std::vector<engine::Handle<Bottle>>{})
                if (h && onTheLine(*h, 0.6f * reach) && (!target || h->GetTransform().Position().y < target->GetTransform().Position().y))
                    target = h.Get();
            bool shielded = false;
            if (target)
                for (auto& h : level->redBottles)
                    shielded |= h && onTheLine(*h, reach + 0.2f) && h->GetTransform().Position().y < target->GetTransform().Position().y;
            if (target && !shielded) Tap("ScreenInGameGunBottle/btnFire");
            else RunFrames(1);
        }
        EXPECT_EQ(manager->currentLevel, 7) << "level 7 was cleared and level 8 began";
        EXPECT_FALSE(PopupShown() && popup->txtTitle->text == LocalizedText::Get("bottle_wrong_target"));
    }
}

TEST(BottleLevelFile, AListReadFromAFileIsPlayedThroughAndATargetNoShotReachesIsNamed) {
    const std::string dir = testing_support::MakeTempFolder();
    const std::string path = dir + "/levels.json";
    std::ofstream(path) << R"({"dataList": [
        {"name": "rings", "paths": [{"shape": "square", "center": [0, 1], "size": [3, 2], "bottles": ["green", "red", "green"]}]},
        {"name": "aside", "paths": [{"shape": "square", "center": [0, 1], "size": [3, 2], "bottles": ["green"]},
                                    {"shape": "line", "from": [1.5, 2], "to": [2.5, 2], "bottles": ["green"]}]},
        {"name": "high boss", "boss": {"portrait": "king", "maxHealth": 2},
         "paths": [{"shape": "line", "from": [-2, 3.95], "to": [2, 3.98], "bottles": ["boss"]}]},
        {"name": "low", "paths": [{"shape": "line", "from": [-2, -3], "to": [2, -3], "bottles": ["green"]}]},
        {"name": "boss ring", "boss": {"portrait": "robot", "maxHealth": 3},
         "paths": [{"shape": "rhombus", "center": [0, 1.5], "size": [3, 2], "bottles": ["boss", "red"], "speed": 0.8}]},
        {"name": "shielded", "paths": [{"shape": "line", "from": [0, 0.5], "to": [0, 0.5], "bottles": ["red"]},
                                       {"shape": "line", "from": [0, 2], "to": [0, 2], "bottles": ["green"]}]}
    ]})";
    engine::LogCapture log;
    const BottleGunLevelAsset list = BottleGunLevelAsset::Load(path);
    const std::string file = CatalogueReader::ShownPath(path);
    EXPECT_TRUE(log.Contains(file + ": entry 1 (\"aside\"), key \"paths[1].bottles[0]\": expected a target a shot can reach"));
    EXPECT_TRUE(log.Contains(file + ": entry 2 (\"high boss\"), key \"paths[0].bottles[0]\""));
    EXPECT_TRUE(log.Contains(file + ": entry 3 (\"low\"), key \"paths[0].bottles[0]\""));
    ASSERT_EQ(list.dataList.size(), 3u) << "rings, boss ring and shielded load";

    // The geometry lets the shielded green through; the play shows that no shot ever reaches it.
    const GunTiming gun{"test gun", 6, 0.3f};
    PerfectPlayer player(gun);
    for (size_t i = 0; i < 2; ++i) {
        const bottle_tests::LevelOutcome o = player.Play(list.layouts[i], list.dataList[i].maxHealthBoss, kLevelTimeLimit);
        EXPECT_TRUE(o.cleared) << "level " << i + 1 << "; left: " << o.unbroken;
    }
    const bottle_tests::LevelOutcome shielded = player.Play(list.layouts[2], 0, 10);
    EXPECT_FALSE(shielded.cleared);
    EXPECT_EQ(shielded.unbroken, "path 1 bottle 0");
    EXPECT_EQ(shielded.wrongTargets, 0) << "a perfect player never shoots the red guard";
    std::filesystem::remove_all(dir);
}
