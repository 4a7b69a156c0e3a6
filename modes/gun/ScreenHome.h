// ScreenHome.h — the older home of the gun simulator: the gun list (every catalogue gun, or the
// favourites while the filter is on) with its native-ad rows, the scene tab bar, and on showing
// the connection check and the one-time offer of the rating popup.
#pragma once

#include <vector>

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/GunItemNativeAds.h"
#include "modes/gun/RecycleGunScroller.h"
#include "ui/ScreenBase.h"
#include "ui/UiSelectMode.h"

namespace propbox {

class ScreenHome : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenHome)
public:
    engine::Handle<engine::Image> imgFavorite;
    engine::Sprite spriteFavorite, spriteHome;        // the filter button: to the favourites, back to all
    engine::Handle<engine::Transform> content;        // the list's content
    const engine::Prefab* gunPrefab = nullptr;        // the item template
    bool isFavorite = false;
    std::vector<engine::Handle<GunItem>> gunItems;    // the gun items the list's cells hold
    std::vector<engine::Handle<GunItemNativeAds>> listNativeItems;
    int32_t count = 0;                                // presses of the favourites button
    // Authored.
    engine::Handle<RecycleGunScroller> scroller;
    engine::Handle<UiSelectMode> uiSelectMode;        // the page's own tab bar
    engine::Handle<engine::Button> btnFavorite, btnSetting, btnBack;
    engine::Handle<engine::Button> btnPlay, btnNoAds;   // play the gun played last; buy "no ads" (gone once bought)
    engine::Handle<engine::Text> txtTitle, txtEmpty;
    engine::Handle<GameManager> gameManager;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    // Fills the list the first time, refreshes it (unlocks, favourites) afterwards.
    void SpawnList();
    void OnBtnPlayClick();
    void OnBtnNoAdsClick();
    void OnBtnFavoriteClick();
    void OnBtnSettingClick();
    void OnBtnBackClick();
    void AddNative(GunItemNativeAds*, GunItem*) {}
    int GetSizeNativeads() const { return int(listNativeItems.size()); }
    // A gun joined or left the favourites: the favourites view follows.
    void OnFavoritesChanged();

    void LateUpdate() override;   // the empty-favourites note follows the list
    double NextFrameNeeded() const override { return kNoFrameNeeded; }

private:
    void ShowPlayer(bool on);
    bool spawned_ = false;
};

}  // namespace propbox
