// GunWorld.h — the main scene booted headless with recording haptics and camera, ads in their
// test mode, and helpers that act as a user would: taps and presses on named UI objects, and
// opening a gun through its collection item.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "engine/devices/Devices.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "modes/gun/ScreenGunCollection.h"
#include "modes/gun/ScreenInGameGun.h"
#include "modes/gun/Weapon.h"
#include "scenes/Scenes.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace gun_tests {

class GunWorld : public testing_support::AppWorld {
protected:
    // Boots the main scene as the app does (the boot routine and the camera request included).
    void Boot(bool grantCamera = true) {
        InstallDevices(grantCamera);
        LoadApp();
        PassFirstScreens();
        RunFrames(1);
        ui = propbox::UIManager::Instance();
        player = propbox::GameManager::Instance()->player.Get();
        collection = ui->GetScreen<propbox::ScreenGunCollection>();
        screen = ui->GetScreen<propbox::ScreenInGameGun>();
        popup = ui->GetPopup<propbox::PopupOutOfBullet>();
    }

    // Shows the collection and presses the gun's item: its unlock badge when the kind is
    // locked (a rewarded video in test mode unlocks and opens it), else the item.
    // The collection, through the main menu's gun button as a user reaches it.
    void EnterCollection() {
        if (Find("ScreenSelectMode/btnRealGun")) Tap("ScreenSelectMode/btnRealGun");
        else ui->ShowScreen("ScreenGunCollection");
        RunFrames(1);
    }
    void OpenGun(int index) {
        EnterCollection();
        ASSERT_LT(size_t(index), collection->gunItemsList.size());
        propbox::GunItem* item = collection->gunItemsList[size_t(index)].Get();
        ASSERT_NE(item, nullptr);
        bool locked = item->btnAds->GetSceneObject().ActiveSelf();
        (locked ? item->btnAds : item->btnOnclick)->Press();
        RunFrames(2);
        ASSERT_NE(Gun(), nullptr) << "no weapon taken up for item " << index;
    }
    propbox::Weapon* Gun() { return player ? player->weapon.Get() : nullptr; }

    int Events(const std::string& what) const {
        return int(std::count(record.events.begin(), record.events.end(), what));
    }
    int Shots() const { return Events("impact:Medium"); }
    bool PopupShown() const { return popup && popup->canvasGroup->alpha > 0 && popup->canvasGroup->blocksRaycasts; }
    size_t SpawnedEffects() const {
        auto* pm = propbox::PoolManager::Instance();
        return pm && pm->poolDestroy ? pm->poolDestroy->SpawnedCount() : 0;
    }

    static constexpr const char* kFireArea = "ScreenInGameGun/FireEvent";
    // Catalogue entries the tests use (list order is the catalogue's).
    static constexpr int kAk = 1, kGrenade = 2, kBazooka = 4, kStunGrenade = 11, kCoachGun = 13, kPython = 14,
                         kPythonChrome = 18, kMinigun = 19, kFlame = 28, kLaser = 29, kLaserGold = 64;

    propbox::UIManager* ui = nullptr;
    propbox::Player* player = nullptr;
    propbox::ScreenGunCollection* collection = nullptr;
    propbox::ScreenInGameGun* screen = nullptr;
    propbox::PopupOutOfBullet* popup = nullptr;
};

}  // namespace gun_tests
