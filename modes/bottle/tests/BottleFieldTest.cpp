// What the game screen shows and how it answers: the line of fire and the hint that explains it,
// banners, hints and controls each in a place of their own with nothing touching the gun, the
// start overlay leaving the controls beneath it working, a field flash that never strobes, and
// every emoji of a boss's lists.
#include <functional>
#include <set>

#include "engine/ui/CanvasGroup.h"
#include "engine/world/ParticleSystem.h"
#include "modes/bottle/BottleShots.h"
#include "modes/bottle/tests/BottleWorld.h"
#include "modes/gun/GunItem.h"
#include "ui/LocalizedText.h"

using namespace propbox;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;   // canvas units, origin top-left
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

class BottleField : public bottle_tests::BottleWorld {
protected:
    BottleField() { Boot(); }

    // Every shown UI element and world sprite as the dump lists them, by path.
    std::vector<std::pair<std::string, Box>> Shown() {
        std::vector<std::pair<std::string, Box>> out;
        const nlohmann::json d = Dump();
        for (const char* list : {"elements", "world"})
            for (const auto& e : d[list]) {
                const auto& r = e["rect"];
                out.push_back({e["path"].get<std::string>(),
                               {r["x"].get<float>(), r["y"].get<float>(), r["width"].get<float>(), r["height"].get<float>()}});
            }
        return out;
    }
    // What is drawn of the element `name` (a path step): the box round every shown part of it.
    Box Of(const std::string& name) {
        return Around([&](const std::string& path) {
            return path.ends_with("/" + name) || path.find("/" + name + "/") != std::string::npos ||
                   path.starts_with(name + "/") || path == name;
        }, name);
    }
    // The gun as drawn: every sprite under the game's player (the flash and aura left out).
    Box GunBox() {
        return Around([](const std::string& path) {
            return path.starts_with("Player/") && path.find("objFire") == std::string::npos &&
                   path.find("objEffect") == std::string::npos && path.find("objReload") == std::string::npos;
        }, "the gun");
    }
    Box Around(const std::function<bool(const std::string&)>& take, const std::string& what) {
        Box all;
        bool any = false;
        for (auto& [path, b] : Shown()) {
            if (!take(path)) continue;
            if (!any) all = b;
            const float x1 = std::max(all.x + all.w, b.x + b.w), y1 = std::max(all.y + all.h, b.y + b.h);
            all.x = std::min(all.x, b.x), all.y = std::min(all.y, b.y);
            all.w = x1 - all.x, all.h = y1 - all.y;
            any = true;
        }
        EXPECT_TRUE(any) << what << " is drawn";
        return all;
    }
    float FlashAlpha() {
        engine::Image* flash = game->imgFlash.Get();
        return flash ? flash->color.a : 0;
    }
};

}  // namespace

TEST_F(BottleField, TheFieldDrawsItsLineOfFireAndTheHintSaysHowToAim) {
    StartRun();
    const Box line = Of("LineOfFire");
    EXPECT_NEAR(line.x + line.w / 2, 540, 1) << "the field's middle";
    EXPECT_LT(line.y + line.h, GunBox().y + 30) << "it reaches down to the muzzle";
    EXPECT_EQ(TextOf("ScreenInGameGunBottle/btnFire/Hint/Text"), LocalizedText::Get("bottle_fire_line"));
    EXPECT_EQ(LocalizedText::Get("bottle_fire_line"), "Shots fly straight up: tap when a bottle crosses the line");
}

TEST_F(BottleField, BannerHintStartPillAndControlsKeepTheirOwnPlacesAndNothingTouchesTheGun) {
    const std::vector<std::string> controls = {"toggleSigle", "toggleBurst", "toggleAuto", "toggleShake", "bulletUi",
                                               "slider", "btnCamEffect", "btnZoom"};
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnPlay"));
    for (int level : {1, 3, 5}) {   // a banner each; the fifth with its boss
        SCOPED_TRACE("level " + std::to_string(level));
        manager->currentLevel = level - 1;
        manager->GetLevel();
        RunSeconds(level == 5 ? 3.2f : 1.0f);   // past the boss's introduction
        ASSERT_TRUE(Visible("ScreenInGameGunBottle/objBanner/txtNotifi"));
        std::vector<std::pair<std::string, Box>> parts = {{"banner", Of("objBanner")}, {"start pill", Of("Pill")}};
        for (const std::string& c : controls) parts.push_back({c, Of(c)});
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << parts[i].first << " " << parts[i].second << " and " << parts[j].first << " " << parts[j].second;
    }
    // Every gun of the carousel stands clear of the controls each side of it.
    for (const auto& item : home->gunItems) {
        game->SetData(item->data);
        RunFrames(1);
        const Box gun = GunBox();
        for (const std::string& c : controls)
            EXPECT_FALSE(gun.Overlaps(Of(c))) << item->data.gunName << " " << gun << " touches " << c << " " << Of(c);
    }
}

TEST_F(BottleField, ThePlayButtonLeavesTheCarouselCardWhole) {
    const Box card = Of("Carousel");
    const Box play = Of("btnPlay");
    EXPECT_FALSE(card.Overlaps(play)) << card << " " << play;
}

TEST_F(BottleField, TheStartOverlayLeavesTheControlsBeneathItWorking) {
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnPlay"));
    RunSeconds(1);
    ASSERT_TRUE(Visible("ScreenInGameGunBottle/Play"));
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnGroup/btnCamEffect"));
    RunSeconds(0.5f);
    EXPECT_TRUE(game->isCamEffect) << "the weather panel opened";
    EXPECT_TRUE(Visible("ScreenInGameGunBottle/Play")) << "and the level still waits for its start";
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnGroup/btnCamEffect"));
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnGroup/toggleAuto"));
    EXPECT_EQ(player->shootType, ShootType::Auto);
    EXPECT_TRUE(Visible("ScreenInGameGunBottle/Play"));
}

TEST_F(BottleField, AutomaticFireFlashesTheFieldOnceAPressAndTapsAtMostThreeTimesASecond) {
    StartRun();
    // The Minigun, firing twenty rounds a second.
    const GunData* minigun = nullptr;
    for (const auto& item : home->gunItems)
        if (item->data.gunConfig.fireRate <= 0.05f) minigun = &item->data;
    ASSERT_NE(minigun, nullptr);
    game->SetData(*minigun);
    ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnGroup/toggleAuto"));
    auto countFlashes = [&](int frames, const std::function<void(int)>& each) {
        std::vector<double> starts;
        float last = 0;   // a flash that the press itself began counts
        for (int i = 0; i < frames; ++i) {
            each(i);
            const float now = FlashAlpha();
            if (now > 0 && last == 0) starts.push_back(E().GetTime().unscaledTime);
            last = now;
        }
        return starts;
    };
    Hold("ScreenInGameGunBottle/btnFire");
    const std::vector<double> held = countFlashes(120, [&](int) { RunFrames(1); });
    Release();
    EXPECT_EQ(held.size(), 1u) << "two seconds of automatic fire flash the field once";

    ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnGroup/toggleSigle"));
    RunSeconds(0.5f);
    const std::vector<double> taps = countFlashes(40, [&](int) { Tap("ScreenInGameGunBottle/btnFire"); });
    ASSERT_GE(taps.size(), 2u);
    for (size_t i = 1; i < taps.size(); ++i)
        EXPECT_GE(taps[i] - taps[i - 1], 0.33) << "at most three full flashes in any second";
}

TEST_F(BottleField, EveryEmojiOfABossListCanShow) {
    UseLevels(List({Parked({{"boss", 1.2f}}, {}, R"("boss": {"portrait": "king", "maxHealth": 3})")}));
    StartRun(3.5f);
    Bottle* boss = Level()->bottles.front().Get();
    ASSERT_NE(boss, nullptr);
    for (bool good : {true, false}) {
        const auto& list = good ? boss->goodParticles : boss->badParticles;
        std::set<size_t> shown;
        for (int i = 0; i < 60; ++i) {
            boss->_isRunning = false;
            boss->ShowEmoji(good);
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k]->IsAlive()) shown.insert(k), list[k]->Stop();
        }
        EXPECT_EQ(shown.size(), list.size()) << (good ? "happy" : "angry") << " emojis";
    }
}
