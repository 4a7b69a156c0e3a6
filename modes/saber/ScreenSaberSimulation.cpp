/*
 * Runs the screen where one saber is held, lit, coloured and drained of energy. OnShow spawns the
 * saber for saberData, which the opening screen must set first, and ties it to the colour bar.
 * Opening the bar with the toggle lights the blade and closing it puts the blade out. The saber's
 * start and end callbacks run and stop the energy meter, and an empty meter puts the blade out and
 * brings up the recharge popup. OnHide destroys the saber, so each showing starts with a new one.
 */
#include "modes/saber/ScreenSaberSimulation.h"

#include <algorithm>

#include "engine/ui/UiTweens.h"
#include "engine/world/Camera.h"
#include "modes/saber/BaseSaber.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/GameManagerSaber.h"
#include "modes/saber/PopUpRecharge.h"
#include "modes/saber/SaberBGAsset.h"
#include "services/ModeServices.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

GameManager* ScreenSaberSimulation::Game() {
    // Looked up on first use and again whenever the handle is empty; callers still have to check
    // for null.
    if (!gameManager) gameManager = ModeServices::Game();
    return gameManager.Get();
}

void ScreenSaberSimulation::OnInit() {
    ScreenBase::OnInit();
    UiKit::OnClick(btnBack, [this] { GoBack(); });
    if (btnToggleColor) {
        btnToggleColor->SetIsOnWithoutNotify(false);
        btnToggleColor->onValueChanged.AddListener([this](bool on) { OnToggleColor(on); });
    }
    UiKit::OnClick(btnBackGround, [] {
        if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopUpBGSaber");
    });
    UiKit::OnClick(btnColorPickerOff, [this] {
        // SetIsOn notifies, so OnToggleColor does the closing: the bar slides in, the blade goes
        // out and the colour is saved.
        if (btnToggleColor) btnToggleColor->SetIsOn(false);
        if (btnColorPickerOff) btnColorPickerOff->GetSceneObject().SetActive(false);
    });
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
    Game();
    auto* user = ModeServices::Data<DataSaberUser>();
    auto* backdrops = ModeServices::Asset<SaberBGAsset>();
    if (user && backdrops && BackGround)
        if (const SaberBG* bg = backdrops->GetSaberBG(user->DataSave().currentBGID)) BackGround->sprite = bg->BackGround;
}

void ScreenSaberSimulation::GoBack() {
    // All of the leaving waits in the ad's callback. The blade is put out and the saber reset
    // before the screens change over.
    ModeServices::ShowAdUnit(*this, [this] {
        ModeServices::SetDone();
        ModeServices::LoadBannerAds();
        if (GameManager* gm = Game()) {
            GameManagerSaber::EndFire(*gm);
            GameManagerSaber::ResetSaber(*gm);
        }
        if (UIManager* ui = ModeServices::Pages()) {
            ui->HideScreen(kTypeName);
            ui->ShowScreen("ScreenLightSaberCollection");
        }
        if (btnToggleColor) btnToggleColor->SetIsOn(false);
    }, "back_saber_game");
}

void ScreenSaberSimulation::OnToggleColor(bool on) {
    UiKit::Click();
    engine::RectTransform* panel = colorSlider ? colorSlider->GetSceneObject().GetRectTransform() : nullptr;
    // Runs when the slide ends, or at once if there is no bar to slide. The saber is read at that
    // moment, so one destroyed during the slide is simply passed over.
    auto done = [this, on] {
        BaseSaber* saber = currentSaber.Get();
        if (on) {
            if (saber) saber->StartFire();
            if (btnColorPickerOff) btnColorPickerOff->GetSceneObject().SetActive(true);
        } else {
            if (saber) saber->EndFire();
            SaveColor();
        }
    };
    if (!panel) {
        done();
        return;
    }
    // A quick second tap would otherwise leave two slides pulling the bar towards opposite ends.
    engine::Tweens::Kill(*panel);
    engine::Tweens::AnchorPosX(*panel, on ? kBarOut : kBarIn, 0.25f).OnComplete(done);
}

void ScreenSaberSimulation::OnShow() {
    ScreenBase::OnShow();
    GameManager* gm = Game();
    if (!gm) return;
    // A showing while a saber from the last one is still held replaces it.
    if (gm->saber) GameManagerSaber::DestroySaber(*gm);
    if (engine::SceneObject* s = stage.Get()) s->SetActive(true);
    if (txtName) txtName->text = saberData.nameItem;
    BaseSaber* saber = GameManagerSaber::SpawnSaber(*gm, saberData, colorSlider.Get());
    currentSaber = saber;
    if (!saber) return;
    saber->SetStartSaberCallback({*this, [this] { StartSaber(); }});
    saber->SetEndSaberCallback({*this, [this] { EndSaber(); }});
    if (ColorSlider* bar = colorSlider.Get()) {
        // The bar outlives each saber, so the listeners from the last showing go before the new
        // one is added.
        bar->RemoveAllDelegate();
        engine::Handle<BaseSaber> held(saber);
        // The id is copied because saberData is overwritten when another saber is opened, while
        // the listener must keep storing under this one.
        const int id = saberData.idItem;
        bar->OnColorChange.push_back([held, id](engine::Color c, float v) {
            if (BaseSaber* s = held.Get()) s->SetColor(c, v);
            if (auto* user = ModeServices::Data<DataSaberUser>()) user->SetSaberColor(id, v);
        });
        // The colour picked for this saber before, else its own with the handle near it.
        float picked = 0;
        auto* user = ModeServices::Data<DataSaberUser>();
        if (user && user->GetSaberColor(id, picked)) bar->PickAt(picked);
        else bar->SetSliderValueWithoutNotify(saber->GetSliderColorValue());
    }
    saber->SetColorSlider(colorSlider.Get());
    if (btnColorPickerOff) btnColorPickerOff->GetSceneObject().SetActive(false);
}

void ScreenSaberSimulation::OnHide() {
    ScreenBase::OnHide();
    SaveColor();
    // A meter still draining for a saber that goes with the screen stops where it stands.
    if (engine::Image* fill = imgEnergyFill.Get()) engine::Tweens::Kill(*fill);
    if (GameManager* gm = Game()) GameManagerSaber::DestroySaber(*gm);
    currentSaber.Reset();
    if (engine::SceneObject* s = stage.Get()) s->SetActive(false);
}

void ScreenSaberSimulation::SaveColor() {
    // The listener in OnShow hands over each change of the bar; saving waits until the bar closes
    // or the screen hides.
    if (auto* user = ModeServices::Data<DataSaberUser>()) user->SaveSaberColors();
}

void ScreenSaberSimulation::StartSaber() {
    ModeServices::SetDone();   // a lit blade is a main action
    engine::Image* fill = imgEnergyFill.Get();
    if (!fill) return;
    engine::Tweens::Kill(*fill);
    // The drain starts from the fill that is left and its time is worked out from that fill, so
    // putting the blade out and lighting it again does not refill the meter. Linear easing keeps
    // the speed even.
    engine::Tweens::FillAmount(*fill, 0, saber_rules::DrainSeconds(fill->fillAmount, energyTime))
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { OnEnergyEmpty(); });
}

void ScreenSaberSimulation::EndSaber() {
    // Only the tween stops; fillAmount stays where it is for the next StartSaber to go on from.
    if (engine::Image* fill = imgEnergyFill.Get()) engine::Tweens::Kill(*fill);
}

void ScreenSaberSimulation::OnEnergyEmpty() {
    // The callbacks are set once, along with the lookup, as the popup handle is kept afterwards.
    if (UIManager* ui = ModeServices::Pages(); !popUpRecharge && ui) {
        popUpRecharge = ui->GetPopup<PopUpRecharge>();
        if (PopUpRecharge* p = popUpRecharge.Get()) {
            p->SetRechargeCallback({*this, [this] {
                // Recharging fills the meter but does not light the blade again.
                if (engine::Image* fill = imgEnergyFill.Get()) fill->fillAmount = 1;
            }});
            p->SetBackCallback({*this, [this] {
                UiKit::Click();
                GoBack();
            }});
        }
    }
    // With the bar open, switching the toggle off puts the blade out through OnToggleColor and
    // closes the bar too; otherwise the blade is put out directly.
    if (btnToggleColor && btnToggleColor->IsOn()) btnToggleColor->SetIsOn(false);
    else EndFire();
    if (PopUpRecharge* p = popUpRecharge.Get()) p->OnShow();
    ModeServices::LoadBannerAds();
}

void ScreenSaberSimulation::StartFire() {
    if (GameManager* gm = Game()) GameManagerSaber::StartFire(*gm);
}

void ScreenSaberSimulation::EndFire() {
    if (GameManager* gm = Game()) GameManagerSaber::EndFire(*gm);
}

void ScreenSaberSimulation::OnApplicationPause(bool paused) {
    BaseSaber* saber = currentSaber.Get();
    // Only going into pause with a lit blade on the showing screen matters; coming back does not
    // light it again.
    if (!paused || !isShowing || !saber || !saber->IsOn) return;
    if (btnToggleColor && btnToggleColor->IsOn()) {
        // The bar goes away at once; there is nobody to watch it slide.
        btnToggleColor->SetIsOnWithoutNotify(false);
        if (colorSlider)
            if (engine::RectTransform* panel = colorSlider->GetSceneObject().GetRectTransform()) {
                engine::Tweens::Kill(*panel);
                panel->SetAnchoredPosition({kBarIn, panel->AnchoredPosition().y});
            }
        if (btnColorPickerOff) btnColorPickerOff->GetSceneObject().SetActive(false);
    }
    EndFire();
}

void ScreenSaberSimulation::Update() {
    if (!isShowing) return;
    if (engine::Image* fill = imgEnergyFill.Get()) {
        static const engine::Color red = Palette::Red(), amber = Palette::Amber(), cyan = Palette::Cyan();
        float f = fill->fillAmount;
        // The limits belong to the upper colour: 0.05 is red, 0.1 and 0.2 are amber, 0.3 and above
        // are cyan.
        fill->color = f < 0.1f ? red : f < 0.3f ? amber : cyan;
    }
    // The backdrop covers the camera's view whatever the window's shape.
    engine::SpriteRenderer* bg = BackGround.Get();
    if (!camera_) camera_ = engine::Camera::Main();
    engine::Camera* cam = camera_.Get();
    if (bg && bg->sprite && cam) {
        const engine::SpriteData& d = *bg->sprite;
        float ppu = d.pixelsPerUnit > 0 ? d.pixelsPerUnit : 100;
        float w = float(d.pixelWidth) / ppu, h = float(d.pixelHeight) / ppu;
        float viewH = cam->orthographicSize * 2, viewW = viewH * cam->Aspect();
        // The larger ratio wins, as the smaller would leave a strip uncovered. A 10 by 20 picture
        // in a 20 by 10 view gives max(2, 0.5) = 2 and is drawn 20 by 40. A side of zero counts as
        // ratio 1, avoiding a division by zero.
        float s = std::max(w > 0 ? viewW / w : 1, h > 0 ? viewH / h : 1);
        engine::Transform& t = bg->GetTransform();
        t.SetLocalScale({s, s, 1});
        // Following the camera in x and y keeps the view covered when it moves.
        engine::Vector3 c = cam->GetTransform().Position();
        t.SetPosition({c.x, c.y, 0});
    }
}

}  // namespace propbox
