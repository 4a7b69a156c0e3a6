// BottleWorld.h — the bottle shooter's scene booted headless with recording haptics and camera
// and ads in their test mode, plus level lists of its own for the tests (bottles parked in the
// gun's line of fire, so that every shot's target is known) and the gestures of a run.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/devices/Devices.h"
#include "modes/bottle/Bottle.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "modes/bottle/BottleScene.h"
#include "modes/bottle/GameLevelBottle.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/ScreenHomeGunBottle.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/Weapon.h"
#include "scenes/Scenes.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace bottle_tests {

class BottleWorld : public testing_support::AppWorld {
protected:
    void Boot() {
        InstallDevices(true);
        LoadApp(propbox::kBottleScene);
        ui = propbox::UIManager::Instance();
        home = ui->GetScreen<propbox::ScreenHomeGunBottle>();
        game = ui->GetScreen<propbox::ScreenInGameGunBottle>();
        popup = ui->GetPopup<propbox::PopupOutOfBullet>();
        manager = game->Manager();
        player = propbox::GameManager::Instance()->player.Get();
    }
    void Relaunch() {
        Reboot();
        Boot();
    }

    // Plays the levels of `json` (a "dataList" of levels) instead of the authored ones.
    void UseLevels(const std::string& json) {
        const std::string path = DataDir() + "/test-levels.json";
        std::ofstream(path) << json;
        levels = std::make_unique<propbox::BottleGunLevelAsset>(propbox::BottleGunLevelAsset::Load(path));
        manager->levelAsset = levels.get();
        manager->maxLevel = int(levels->dataList.size()) - 1;
    }
    // A level of bottles parked on the gun's line (x 0), lowest first, and others off it. Those
    // aside creep towards the line, as every target must be reachable, but take 44 s to get there.
    static std::string Parked(const std::vector<std::pair<std::string, float>>& column,
                              const std::vector<std::pair<std::string, float>>& aside = {}, const std::string& extra = "") {
        std::string paths;
        auto add = [&](const std::string& kind, float x, float y, float toX) {
            if (!paths.empty()) paths += ",";
            paths += "{\"shape\": \"line\", \"from\": [" + std::to_string(x) + ", " + std::to_string(y) + "], \"to\": [" +
                     std::to_string(toX) + ", " + std::to_string(y) + "], \"speed\": 0.05, \"bottles\": [\"" + kind + "\"]}";
        };
        for (auto& [kind, y] : column) add(kind, 0, y, 0);
        for (auto& [kind, y] : aside) add(kind, 2.2f, y, 0);
        return "{" + extra + (extra.empty() ? "" : ", ") + "\"paths\": [" + paths + "]}";
    }
    static std::string List(const std::vector<std::string>& entries) {
        std::string out = "{\"dataList\": [";
        for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
        return out + "]}";
    }

    // The home's play button, the level's arrival, and the field's play control.
    void StartRun(float arrival = 1.0f) {
        ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnPlay"));
        RunSeconds(arrival);
        ASSERT_TRUE(Tap("ScreenInGameGunBottle/Play"));
    }
    // A touch on the field, and time for the shot to fly.
    void Fire() {
        Tap("ScreenInGameGunBottle/btnFire");
        RunFrames(8);
    }
    void GoHome() {
        ASSERT_TRUE(Tap("ScreenInGameGunBottle/btnHome"));
        RunFrames(2);
    }

    propbox::GameLevelBottle* Level() { return manager ? manager->gameLevelBottle.Get() : nullptr; }
    propbox::Weapon* Held() { return player ? player->weapon.Get() : nullptr; }
    std::string TextOf(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    int HeartsShown() { return CountVisible("ScreenInGameGunBottle/Hearts/Heart"); }
    int CountVisible(const std::string& path) {
        int n = 0;
        for (int i = 0; i < 16; ++i) n += Visible(path + "[" + std::to_string(i) + "]");
        return n;
    }
    bool PopupShown() const { return popup && popup->IsShown(); }

    std::unique_ptr<propbox::BottleGunLevelAsset> levels;
    propbox::UIManager* ui = nullptr;
    propbox::ScreenHomeGunBottle* home = nullptr;
    propbox::ScreenInGameGunBottle* game = nullptr;
    propbox::PopupOutOfBullet* popup = nullptr;
    propbox::GameLevelManager* manager = nullptr;
    propbox::Player* player = nullptr;
};

}  // namespace bottle_tests
