/*
 * Drives the older gun home: it fills the scroller's list, switches it between all guns and
 * favourites, and starts play. OnShow puts the player and its input away, checks the connection,
 * may offer the rating, then brings the list up to date; OnHide brings the player back. The
 * favourites filter is held both here, for the button and title, and in the scroller, for the
 * rows, so the two are switched together. The show_rate preference is shared with ScreenInGame,
 * which raises it on the way back to this page.
 */
#include "modes/gun/ScreenHome.h"

#include "audio/AudioManager.h"
#include "engine/core/Assert.h"
#include "engine/core/CheckedNumber.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/Player.h"
#include "modes/gun/ScreenInGame.h"
#include "services/AdsManager.h"
#include "services/ModeServices.h"
#include "services/PopupInternetConnection.h"
#include "ui/LocalizedText.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void ClickOnce() {
    if (AudioManager* audio = ModeServices::Audio()) audio->PlayOnceShot(AudioType::CLICK);
}
}  // namespace

void ScreenHome::OnInit() {
    ScreenBase::OnInit();
    count = 0;
    isFavorite = false;
    if (!gameManager) gameManager = ModeServices::Game();
    if (btnFavorite) btnFavorite->onClick.AddListener([this] { OnBtnFavoriteClick(); });
    if (btnSetting) btnSetting->onClick.AddListener([this] { OnBtnSettingClick(); });
    if (btnBack) btnBack->onClick.AddListener([this] { OnBtnBackClick(); });
    UiKit::OnClick(btnPlay, [this] { OnBtnPlayClick(); });
    UiKit::OnClick(btnNoAds, [this] { OnBtnNoAdsClick(); });
}

void ScreenHome::ShowPlayer(bool on) {
    if (GameManager* gm = gameManager.Get())
        if (Player* p = gm->player.Get()) p->GetSceneObject().SetActive(on);
}

void ScreenHome::OnShow() {
    ScreenBase::OnShow();
    ShowPlayer(false);
    if (InputManager::HasInstance()) InputManager::Instance()->SetActive(false);
    if (UIManager* ui = ModeServices::Pages(); ModeServices::Offline() && ui)
        if (auto* overlay = dynamic_cast<PopupInternetConnection*>(ui->popupInternetConnection.Get()))
            overlay->OnShow();
    // The rating is offered once: on the first return from a game screen.
    if (ModeServices::GetPref("show_rate") == 1) {
        // Going home from ScreenInGame adds one to show_rate, so a stored 0 arrives here as 1 and
        // the popup opens. Writing 2 makes later returns 3, 4 and so on, which never match 1
        // again.
        ModeServices::SetPref("show_rate", 2);
        if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("RateUs");
    }
    SpawnList();
    // Checked on every show, so the button goes away once the purchase has been made.
    if (engine::Button* b = btnNoAds.Get()) b->GetSceneObject().SetActive(!ModeServices::NoAdsBought());
    if (UiSelectMode* bar = uiSelectMode.Get()) bar->Show(true);
}

void ScreenHome::OnHide() {
    ScreenBase::OnHide();
    ShowPlayer(true);
    if (UiSelectMode* bar = uiSelectMode.Get()) bar->Show(false);
}

// The scroller's OnInit looks up the catalogue and connects the view, which is needed once; later
// shows only rebuild the rows.
void ScreenHome::SpawnList() {
    RecycleGunScroller* list = scroller.Get();
    PROPBOX_ASSERT(list, "the older gun home has its gun list");
    if (!list) return;
    if (!spawned_) {
        spawned_ = true;
        list->OnInit();
    } else {
        list->ReloadData();
    }
}

void ScreenHome::OnBtnPlayClick() {
    // This page is hidden before the game screen opens, so its OnHide has made the player visible
    // by the time a gun is handed over.
    if (UIManager* ui = ModeServices::Pages()) ui->HideScreen(kTypeName);
    if (GameManager* gm = gameManager.Get()) gm->StartLevel();
    UIManager* ui = ModeServices::Pages();
    ScreenInGame* game = ui ? ui->ShowScreen<ScreenInGame>() : nullptr;
    if (game) {
        // The gun played last, else the first unlocked one of the catalogue.
        const GunData* gun = game->data.gunPf ? &game->data : nullptr;
        const GunAsset* guns = ModeServices::Asset<GunAsset>();
        const DataGunUser* user = ModeServices::Data<DataGunUser>();
        if (!gun && guns && user)
            for (const GunData& d : guns->dataList)
                if (user->isUnLockGun(d)) {
                    gun = &d;
                    break;
                }
        // Passed as a copy, because `gun` may point at the screen's own `data`, which SetData
        // overwrites.
        if (gun) game->SetData(GunData(*gun));
    }
    ClickOnce();
}

void ScreenHome::OnBtnNoAdsClick() {
    if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopupRemoveAds");
}

void ScreenHome::OnBtnFavoriteClick() {
    UiKit::Click();
    count = engine::SaturatingAdd(count, 1);
    isFavorite = !isFavorite;
    // The button shows where the next press leads: the home picture while the favourites are
    // listed.
    if (engine::Image* img = imgFavorite.Get()) img->sprite = isFavorite ? spriteHome : spriteFavorite;
    if (engine::Text* title = txtTitle.Get()) LocalizedText::Bind(*title, isFavorite ? "gun_home_favorites" : "gun_home_title");
    if (RecycleGunScroller* list = scroller.Get()) {
        if (isFavorite) list->ShowFavorite();
        else list->ShowAll();
    }
}

void ScreenHome::OnBtnSettingClick() {
    ModeServices::ShowSettings();
    ClickOnce();
}

void ScreenHome::OnBtnBackClick() {
    UiKit::Click();
    UIManager* ui = ModeServices::Pages();
    if (!ui) return;
    // Hidden first, so that the player, switched on by OnHide, is switched off again by the
    // collection's OnShow.
    ui->HideScreen(kTypeName);
    ui->ShowScreen("ScreenGunCollection");
}

// The full list does not depend on the favourites, so it needs no rebuild. Several changes in one
// frame end in a single reload.
void ScreenHome::OnFavoritesChanged() {
    if (isFavorite)
        if (RecycleGunScroller* list = scroller.Get()) list->ReloadLater();
}

void ScreenHome::LateUpdate() {
    if (engine::Text* empty = txtEmpty.Get()) {
        const RecycleGunScroller* list = scroller.Get();
        // The favourites view has no ad rows, so zero rows means there are no favourites.
        const bool shown = isFavorite && list && list->RowCount() == 0;
        // The object is touched only when its state has to change, not on every frame.
        if (empty->GetSceneObject().ActiveSelf() != shown) empty->GetSceneObject().SetActive(shown);
    }
}

}  // namespace propbox
