/*
 * Runs the screen around the shared stun gun player: showing it resets the controls, hands the
 * player the overlay, backdrop and colour picker, and fits the world stage to the camera. When the
 * charge is spent, ShowPower blocks the trigger through the input's powerRecharging flag, and a
 * recharge press leads through an ad unit to OnRegenPower, which refills the meter, lifts the
 * block and only then restores the player's charge. Hiding stops the running tweens and puts the
 * stage and gun holder out of view.
 */
#include "modes/stungun/ScreenStunGunSimulation.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "engine/core/Assert.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/Camera.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/rules/StunGunRules.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/stungun/StunGunInput.h"
#include "services/ModeServices.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
// Charged leaves the switch for the final return, so a colour comes back whatever the level.
engine::Color MeterColor(float fill) {
    switch (StunGunRules::MeterLevel(fill)) {
    case StunGunRules::Meter::Critical: return Palette::Red();
    case StunGunRules::Meter::Low: return Palette::Amber();
    case StunGunRules::Meter::Charged: break;
    }
    return Palette::Cyan();
}

// The backdrop is drawn for the reference view, 5.625 × 10 world units.
constexpr float kStageWidth = 1080.0f / 192, kStageHeight = 1920.0f / 192;
}  // namespace

void ScreenStunGunSimulation::OnInit() {
    ScreenBase::OnInit();
    engine::Handle<ScreenStunGunSimulation> self(this);
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
    UiKit::OnClick(btnStunGunSettings, [] {
        if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopUpStunGunSettings");
    });
    // The ad unit's callback holds a handle instead of `this`, as it may run once the screen is
    // gone. SetDone and the banner load still happen then; only the way back is skipped.
    UiKit::OnClick(btnBack, [this, self] {
        ModeServices::ShowAdUnit(*this, [self] {
            ModeServices::SetDone();
            ModeServices::LoadBannerAds();
            if (ScreenStunGunSimulation* s = self.Get()) s->OnBtnBackClick();
        }, "back_stun_game");
    });
    UiKit::OnClick(btnColor, [self] {
        if (ScreenStunGunSimulation* s = self.Get()) s->OnbtnColorClick();
    });
    UiKit::OnClick(btnRecharge, [this, self] {
        ModeServices::ShowAdUnit(*this, [self] {
            ModeServices::SetDone();
            if (ScreenStunGunSimulation* s = self.Get()) s->OnBtnPowerClick();
        }, "reload_stun");
    });
    if (GameManager* game = ModeServices::Game(); !playerStunGun && game) playerStunGun = game->playerStunGun;
    if (!dataUser) dataUser = ModeServices::Data<DataStunGunUser>();
    if (!dataBombUser) dataBombUser = ModeServices::Settings();
    PROPBOX_ASSERT(playerStunGun, "the stun gun screen has the main scene's stun gun");
}

void ScreenStunGunSimulation::OnShow() {
    ScreenBase::OnShow();
    if (engine::SceneObject* panel = chargePanel.Get()) panel->SetActive(false);
    // A refill cut short by hiding the screen may never reach the step that lifts the block, so
    // each showing lifts it here.
    if (StunGunInput* input = stunGunInput.Get()) input->powerRecharging = false;
    if (engine::SceneObject* group = objGroup.Get()) group->SetActive(true);
    ShowTutorial(true);

    // The colour panel starts in.
    isShowColor = false;
    if (engine::RectTransform* panel = rtfColor.Get()) {
        engine::Tweens::Kill(*panel);
        panel->SetAnchoredPosition({hidePos, panel->AnchoredPosition().y});
    }
    // Negative scale is the arrow's closed state, matching isShowColor = false in OnbtnColorClick.
    if (engine::Button* b = btnColor.Get()) b->GetTransform().SetLocalScale({-1, -1, -1});
    // Set before Setup below, which gives the gun the picker's colour, so each visit starts in
    // white.
    if (engine::ColorPicker* picker = colorPicker.Get()) picker->SetColor(engine::Color::White());

    PlayerStunGun* player = playerStunGun.Get();
    if (player) player->Setup(imgFlash.Get(), backGround.Get(), colorPicker.Get());
    if (engine::SceneObject* world = stage.Get()) {
        world->SetActive(true);
        FitStage();
    }
    if (engine::Transform* holder = player ? player->gunHolder.Get() : nullptr) holder->GetSceneObject().SetActive(true);
    if (engine::Text* name = txtName.Get()) {
        const auto* asset = ModeServices::Asset<StunGunAsset>();
        const StunGunConfig* config = asset && player ? asset->GetConfig(player->CurrentType()) : nullptr;
        // The name is left blank when the catalogue, the player or the gun's entry can't be found.
        name->text = config ? config->stunGunName : std::string();
    }
}

void ScreenStunGunSimulation::OnHide() {
    ScreenBase::OnHide();
    PlayerStunGun* player = playerStunGun.Get();
    if (player && player->isPress) player->ResetGun();
    if (engine::Image* meter = imgSlider.Get()) engine::Tweens::Kill(*meter);
    if (engine::RectTransform* panel = rtfColor.Get()) engine::Tweens::Kill(*panel);
    // The hand's tap loops without end, so it has to be stopped here or it would go on behind a
    // hidden screen.
    if (engine::SceneObject* hand = handTap.Get()) engine::Tweens::Kill(hand->GetTransform());
    if (engine::SceneObject* world = stage.Get()) world->SetActive(false);
    if (engine::Transform* holder = player ? player->gunHolder.Get() : nullptr) holder->GetSceneObject().SetActive(false);
}

void ScreenStunGunSimulation::ShowUi(bool isShow) {
    if (engine::SceneObject* group = objGroup.Get()) group->SetActive(isShow);
}

void ScreenStunGunSimulation::ShowTutorial(bool isShow) {
    if (engine::SceneObject* hint = objTutorials.Get()) hint->SetActive(isShow);
    if (engine::SceneObject* progress = objPowerProgress.Get()) progress->SetActive(!isShow);
    engine::SceneObject* hand = handTap.Get();
    if (!hand) return;
    hand->SetActive(isShow);
    engine::Transform& t = hand->GetTransform();
    // The loop may be stopped mid-tap with the hand shrunk. Putting the scale back to 1 makes the
    // next loop run between 1 and 0.82 again, 0.45 seconds each way.
    engine::Tweens::Kill(t);
    t.SetLocalScale({1, 1, 1});
    // The hand taps the trigger: a slow press and lift, over and over.
    if (isShow) engine::Tweens::Scale(t, 0.82f, 0.45f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

// Takes a fraction from 0 to 1, not a percentage: 0.5 is half full, and 50 would be clamped to a
// full meter. The colour follows the clamped fill.
void ScreenStunGunSimulation::UpdatePower(float percen) {
    engine::Image* meter = imgSlider.Get();
    if (!meter) return;
    meter->fillAmount = std::clamp(percen, 0.0f, 1.0f);
    meter->color = MeterColor(meter->fillAmount);
}

// Showing the panel blocks the trigger, but hiding it doesn't unblock it. The block stays until
// OnRegenPower finishes or the screen is shown again, so the trigger can't be used while the meter
// refills.
void ScreenStunGunSimulation::ShowPower(bool isShow) {
    if (isShow)
        if (StunGunInput* input = stunGunInput.Get()) input->powerRecharging = true;
    if (engine::SceneObject* panel = chargePanel.Get()) panel->SetActive(isShow);
}

void ScreenStunGunSimulation::OnRegenPower(float time, std::function<void()> callback) {
    engine::Handle<ScreenStunGunSimulation> self(this);
    // Shared by both ways out, the finished tween and the missing meter. If the screen is gone,
    // neither the unblocking nor the callback happens.
    auto done = [self, callback] {
        ScreenStunGunSimulation* s = self.Get();
        if (!s) return;
        if (StunGunInput* input = s->stunGunInput.Get()) input->powerRecharging = false;
        if (callback) callback();
    };
    engine::Image* meter = imgSlider.Get();
    if (!meter) {
        done();
        return;
    }
    engine::Tweens::Kill(*meter);
    // Starts from the present fill and takes the whole `time` however much is missing. The tween
    // moves only the fill, so the colour is worked out again on each update.
    engine::Tweens::FillAmount(*meter, 1, time)
        .OnUpdate([self] {
            if (ScreenStunGunSimulation* s = self.Get())
                if (engine::Image* m = s->imgSlider.Get()) m->color = MeterColor(m->fillAmount);
        })
        .OnComplete(done);
}

// The player is reset here even if hiding the screen has already done so, because OnHide does it
// only during a press. It then stays not ready until StartLevel, and its gun is given up last,
// after the previous screen has been called for.
void ScreenStunGunSimulation::OnBtnBackClick() {
    if (UIManager* ui = ModeServices::Pages()) ui->HideScreen(kTypeName);
    PlayerStunGun* player = playerStunGun.Get();
    if (player) {
        player->ResetGun();
        player->isReady = false;
    }
    ModeServices::ShowWayBack(*this, "ScreenStunGunCollection");
    if (player) player->ClearGun();
}

void ScreenStunGunSimulation::OnBtnPowerClick() {
    if (engine::SceneObject* panel = chargePanel.Get()) panel->SetActive(false);
    // The charge itself comes back only when the one-second refill ends, so meter and charge are
    // full together. The player is held by handle for that wait.
    engine::Handle<PlayerStunGun> player = playerStunGun;
    OnRegenPower(1, [player] {
        if (PlayerStunGun* p = player.Get()) p->RegenPower();
    });
}

void ScreenStunGunSimulation::OnbtnColorClick() {
    isShowColor = !isShowColor;
    if (engine::Button* b = btnColor.Get())
        b->GetTransform().SetLocalScale(isShowColor ? engine::Vector3{1, 1, 1} : engine::Vector3{-1, -1, -1});
    SlideColorPanel(isShowColor ? showPos : hidePos);
}

void ScreenStunGunSimulation::SlideColorPanel(float to) {
    engine::RectTransform* panel = rtfColor.Get();
    if (!panel) return;
    engine::Tweens::Kill(*panel);
    // At a constant speed from wherever it is, so a second press reverses it at once.
    float distance = std::fabs(to - panel->AnchoredPosition().x);
    // From -60 to 60 is 120 units, which at 200 a second takes 0.6 seconds; reversed halfway, the
    // 60 units back take 0.3. A panel already in place, or a speed of zero or less, gives 0 and is
    // set directly below.
    float duration = colorSlideSpeed > 0 ? distance / colorSlideSpeed : 0;
    if (duration <= 0) {
        panel->SetAnchoredPosition({to, panel->AnchoredPosition().y});
        return;
    }
    engine::Tweens::AnchorPosX(*panel, to, duration).SetEase(engine::Ease::Linear);
}

void ScreenStunGunSimulation::FitStage() {
    engine::SceneObject* world = stage.Get();
    // The camera is looked for only if there is a stage, so the one null test below covers both.
    engine::Camera* cam = world ? GetSceneObject().GetEngine().FindObjectOfType<engine::Camera>() : nullptr;
    if (!cam) return;
    engine::Rect view = cam->WorldViewRect();
    // The larger ratio makes the backdrop cover the view both ways, cropping the other side
    // instead of leaving a gap. A view of 7.5 by 10 gives max(1.333, 1) * 1.02 = 1.36, so the
    // 5.625 by 10 backdrop becomes 7.65 by 13.6. The extra 2 % keeps its edges just outside the
    // view.
    float scale = std::max(view.width / kStageWidth, view.height / kStageHeight) * 1.02f;
    // The view's x and y are a corner, so half its size is added to reach the centre.
    world->GetTransform().SetPosition({view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0});
    world->GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace propbox
