/*
 * Holds one live copy of a bomb and handles the cracked glass laid over it. InstatiateBomb clears
 * the old copy through RefreshScreen and makes the new one, which currentBombSetup then points to.
 * ActiveBrokenEffect shows the glass and starts a timed routine; the timer and the tap both end in
 * CloseBrokenScreen, which sets up the same copy again. Leaving by the back button destroys the
 * copy.
 */
#include "modes/timebomb/ScreenBombDetail.h"

#include "core/FrameWorkUtility.h"
#include "engine/core/Assert.h"
#include "modes/timebomb/BombsAsset.h"
#include "services/ModeServices.h"
#include "ui/BackKey.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenBombDetail::OnInit() {
    ScreenBase::OnInit();
    if (wired_) return;
    wired_ = true;
    UiKit::OnClick(backBtn, [this] {
        engine::Handle<ScreenBombDetail> self(this);
        ModeServices::ShowAdUnit(*this, [self] {
            ScreenBombDetail* screen = self.Get();
            if (!screen) return;
            ModeServices::SetDone();
            // The bomb and its pending reset go before the page is hidden, so no timer is left to
            // set up a bomb nobody sees.
            screen->RefreshScreen();
            UIManager* ui = ModeServices::Pages();
            if (!ui) return;
            ui->HideScreen(kTypeName);
            ModeServices::ShowWayBack(*screen, "ScreenBombCollection");
        }, "back_bomb_game");
    });
    if (engine::Button* b = brokenScreenBtn.Get()) b->onClick.AddListener([this] { OnBrokenScreenTap(); });
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
}

void ScreenBombDetail::OnShow() {
    ScreenBase::OnShow();
    // Each showing starts without glass, even if the page was hidden while it was cracked.
    if (engine::Button* b = brokenScreenBtn.Get()) b->GetSceneObject().SetActive(false);
    if (engine::SceneObject* stage = objStage.Get()) stage->SetActive(true);
}

void ScreenBombDetail::OnHide() {
    ScreenBase::OnHide();
    if (engine::SceneObject* stage = objStage.Get()) stage->SetActive(false);
}

bool ScreenBombDetail::OnBack() {
    // Returning true uses up the key, so the press clears the glass and does not leave the page as
    // well.
    if (isShowing && BrokenScreenShown()) {
        BackKey::PressIfShown(brokenScreenBtn.Get());
        return true;
    }
    return ScreenBase::OnBack();
}

bool ScreenBombDetail::BrokenScreenShown() const {
    const engine::Button* b = brokenScreenBtn.Get();
    return b && b->GetSceneObject().ActiveSelf();
}

void ScreenBombDetail::InstatiateBomb(const std::any& o) {
    engine::Log::Debug(" 1: Instatiate bomb");
    // The pointer form of any_cast gives null for an empty value or another type, where the
    // reference form would throw.
    const BombData* data = std::any_cast<BombData>(&o);
    if (!data) return;
    const engine::Prefab* prefab = data->GetPrefab();
    engine::Transform* parent = parentTrans.Get();
    if (!prefab || !parent) {
        engine::Log::Error("ScreenBombDetail: no template {0} to show bomb {1} with", data->bombPrefabName, data->name);
        return;
    }
    // Cleared only after the template and parent are known to exist, so a failed request leaves
    // the current bomb in place.
    RefreshScreen();   // one bomb at a time
    engine::SceneObject& copy = GetSceneObject().GetEngine().Instantiate(*prefab, parent, {}, engine::Quaternion{});
    if (engine::RectTransform* rt = copy.GetRectTransform()) {
        rt->SetLocalScale({1, 1, 1});
        rt->SetAnchoredPosition({0, 0});
    }
    currentBombSetup = copy.GetComponent<TimeBomb::BombSetup>();
    PROPBOX_ASSERT(currentBombSetup, "every bomb template carries a BombSetup");
    if (engine::Text* t = txtName.Get()) t->text = BombDisplayName(*data);   // as the catalogue names it
}

void ScreenBombDetail::RefreshScreen() {
    StopRoutine(IEBrokenScreen);   // a pending reset belongs to the bomb that goes
    if (engine::Button* b = brokenScreenBtn.Get()) b->GetSceneObject().SetActive(false);
    if (engine::Transform* parent = parentTrans.Get())
        for (engine::Transform* child : parent->Children()) engine::Destroy(child->GetSceneObject());
    currentBombSetup.Reset();
}

void ScreenBombDetail::ActiveBrokenEffect() {
    if (engine::Button* b = brokenScreenBtn.Get()) {
        b->GetSceneObject().SetActive(true);
        b->GetTransform().SetAsLastSibling();
    }
    ModeServices::LoadBannerAds();
    ModeServices::SetDone();
    // A repeated call restarts the 5 s; an older routine left running would close the new glass
    // early.
    StopRoutine(IEBrokenScreen);
    IEBrokenScreen = FrameWorkUtility::InSeconds(*this, kBrokenSeconds, [this] { CloseBrokenScreen(); });
}

void ScreenBombDetail::OnBrokenScreenTap() {
    // The screen may be destroyed while the ad is up, so the callback looks it up again through a
    // handle.
    engine::Handle<ScreenBombDetail> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        ScreenBombDetail* screen = self.Get();
        if (!screen) return;
        ModeServices::SetDone();
        screen->CloseBrokenScreen();
    }, "reload_bomb");
}

void ScreenBombDetail::CloseBrokenScreen() {
    // After a tap at 2 s the routine would still fire at 5 s and reset the bomb a second time,
    // perhaps in the middle of a new countdown.
    StopRoutine(IEBrokenScreen);
    if (engine::Button* b = brokenScreenBtn.Get()) b->GetSceneObject().SetActive(false);
    if (TimeBomb::BombSetup* bomb = currentBombSetup.Get()) bomb->OnInit();
}

}  // namespace propbox
