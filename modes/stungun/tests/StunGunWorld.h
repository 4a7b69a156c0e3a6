// StunGunWorld.h — the main scene booted headless with recording haptics and camera, ads in
// their test mode, and helpers that act as a user would: the main menu's stun gun button, a
// cell of the catalogue, the trigger held and released.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "engine/devices/Devices.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/PopUpStunGunSettings.h"
#include "modes/stungun/ScreenStunGunCollection.h"
#include "modes/stungun/ScreenStunGunSimulation.h"
#include "modes/stungun/StunGunController.h"
#include "modes/stungun/StunGunInput.h"
#include "modes/stungun/StunGunItem.h"
#include "scenes/Scenes.h"
#include "services/ModeServices.h"
#include "tests/support/AppWorld.h"
#include "ui/UIManager.h"

namespace stungun_tests {

class StunGunWorld : public testing_support::AppWorld {
protected:
    // Boots the main scene as the app does: the boot routine, the camera request, the first
    // screens; ends on the main menu.
    void Boot(bool grantCamera = true) {
        InstallDevices(grantCamera);
        LoadApp();
        PassFirstScreens();
        RunFrames(1);
        ui = propbox::UIManager::Instance();
        player = propbox::GameManager::Instance()->playerStunGun.Get();
        collection = ui->GetScreen<propbox::ScreenStunGunCollection>();
        screen = ui->GetScreen<propbox::ScreenStunGunSimulation>();
        popup = ui->GetPopup<propbox::PopUpStunGunSettings>();
        user = propbox::ModeServices::Data<propbox::DataStunGunUser>();
        settings = propbox::ModeServices::Settings();
    }

    void EnterCollection() {
        ASSERT_TRUE(Tap("ScreenSelectMode/btnElectronicTouch"));
        RunFrames(1);
    }
    // Opens catalogue cell `index` as a user does: its ad badge when locked (a rewarded video
    // in test mode unlocks and opens it), else the cell.
    void OpenGun(int index) {
        EnterCollection();
        std::string cell = "ScreenStunGunCollection/StunGunItem[" + std::to_string(index) + "]";
        ASSERT_TRUE(Tap(Find(cell + "/btnAds") ? cell + "/btnAds" : cell));
        RunFrames(1);
        ASSERT_TRUE(Shown(screen)) << "the simulation screen did not open for cell " << index;
    }
    // The trigger, held through the event system; Hold runs the press frame.
    void HoldTrigger() { ASSERT_TRUE(Hold(kTrigger)); }

    static bool Shown(const propbox::ScreenBase* s) { return s && s->isShowing; }
    propbox::StunGunController* Gun() const { return player ? player->stunGunController.Get() : nullptr; }
    engine::AudioSource* SoundSource() const { return propbox::AudioManager::Instance()->soundSource.Get(); }
    bool Crackling() const {
        engine::AudioSource* s = SoundSource();
        return s && Gun() && s->IsPlaying() && s->Clip() == Gun()->audioClip;
    }
    float OverlayAlpha() const { return screen->imgFlash->color.a; }
    int Events(const std::string& what) const {
        return int(std::count(record.events.begin(), record.events.end(), what));
    }
    int Ticks() const { return Events("impact:Light"); }
    bool TorchOn() const { return engine::Devices::GetCamera().TorchOn(); }

    static constexpr const char* kTrigger = "ScreenStunGunSimulation/stunGunInput";

    propbox::UIManager* ui = nullptr;
    propbox::PlayerStunGun* player = nullptr;
    propbox::ScreenStunGunCollection* collection = nullptr;
    propbox::ScreenStunGunSimulation* screen = nullptr;
    propbox::PopUpStunGunSettings* popup = nullptr;
    propbox::DataStunGunUser* user = nullptr;
    propbox::DataBombUser* settings = nullptr;
};

}  // namespace stungun_tests
