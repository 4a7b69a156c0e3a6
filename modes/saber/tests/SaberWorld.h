// SaberWorld.h — the main scene booted headless with recording haptics and camera, ads in their
// test mode, and helpers that act as a user would: the main menu's saber button, a catalogue
// cell (its ad badge when locked), the press area held and released.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "engine/devices/Devices.h"
#include "modes/saber/BaseSaber.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/SaberContent.h"
#include "modes/saber/ScreenLightSaberCollection.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "scenes/Scenes.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace saber_tests {

class SaberWorld : public testing_support::AppWorld {
protected:
    // Boots the main scene as the app does (the camera request of the boot included).
    void Boot(bool grantCamera = true) {
        InstallDevices(grantCamera);
        LoadApp();
        PassFirstScreens();
        RunFrames(1);
        ui = propbox::UIManager::Instance();
        game = propbox::GameManager::Instance();
        catalogue = ui->GetScreen<propbox::ScreenLightSaberCollection>();
        screen = ui->GetScreen<propbox::ScreenSaberSimulation>();
        user = propbox::DataManager::Instance()->GetData<propbox::DataSaberUser>();
        settings = propbox::DataManager::Instance()->GetData<propbox::DataBombUser>();
        audio = propbox::AudioManager::Instance();
        if (audio && audio->musicSource) audio->musicSource->Stop();
    }

    // The catalogue, through the main menu's saber button as a user reaches it.
    void EnterCatalogue() {
        ASSERT_TRUE(Tap("ScreenSelectMode/btnLightSaber"));
        RunFrames(1);
    }
    // Presses the cell of catalogue entry `index`: its ad badge when locked (a rewarded video
    // in test mode unlocks and opens it), else the cell.
    void OpenSaber(int index) {
        if (!catalogue->isShowing) EnterCatalogue();
        ASSERT_LT(size_t(index), catalogue->itemLightSabers.size());
        propbox::ItemLightSaber* item = catalogue->itemLightSabers[size_t(index)].Get();
        ASSERT_NE(item, nullptr);
        bool locked = item->btnAds->GetSceneObject().ActiveSelf();
        (locked ? item->btnAds : item->btnOnClick)->Press();
        RunFrames(2);
        ASSERT_NE(Saber(), nullptr) << "no saber spawned for entry " << index;
    }
    propbox::BaseSaber* Saber() const { return game ? game->saber.Get() : nullptr; }
    float Blade() const { return Saber()->lightSword->LocalScale().y; }
    float Energy() const { return screen->imgEnergyFill->fillAmount; }
    bool PopupShown(const char* name) const {
        auto* p = ui->GetPopup(name);
        return p && p->canvasGroup->alpha > 0 && p->canvasGroup->blocksRaycasts;
    }
    void HoldBlade() { ASSERT_TRUE(Hold(kPress)); }

    int Events(const std::string& what) const {
        return int(std::count(record.events.begin(), record.events.end(), what));
    }
    engine::AudioSource* Shared() const { return audio ? audio->soundSource.Get() : nullptr; }
    engine::AudioClipPtr Clip(int id, propbox::AudioType type) const { return audio->GetSaberClip(id, type); }

    static constexpr const char* kPress = "ScreenSaberSimulation/SaberFire";
    // Catalogue entries the tests use (list order is the catalogue's).
    static constexpr int kGuardian = 0, kEmber = 1, kPathfinder = 2, kTwinstar = 3, kWarden = 6, kInquisitor = 12;

    propbox::UIManager* ui = nullptr;
    propbox::GameManager* game = nullptr;
    propbox::ScreenLightSaberCollection* catalogue = nullptr;
    propbox::ScreenSaberSimulation* screen = nullptr;
    propbox::DataSaberUser* user = nullptr;
    propbox::DataBombUser* settings = nullptr;
    propbox::AudioManager* audio = nullptr;
};

}  // namespace saber_tests
