// ScreenHomeGunBottle.h — the bottle shooter's home: a carousel of the mode's guns moved by two
// arrows, a display gun of the gun in view that fires harmless demo shots when touched, the best
// score, the play button (the game screen opens with the gun in view), settings, favourites and
// the scene tab bar. It offers the rating popup once, on the first return from a game.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "modes/gun/GunData.h"
#include "ui/ScreenBase.h"

namespace propbox {

class GunAssetBottle;
class GunItem;
class Player;
class Weapon;

class ScreenHomeGunBottle : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenHomeGunBottle)
public:
    static constexpr float kStripStart = -200;   // the strip's x with the first item in view
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kGunScale = 0.8f;

    engine::Handle<engine::Image> imgFavorite;
    engine::Sprite spriteFavorite, spriteHome;
    engine::Handle<Weapon> weapon;                 // the display gun
    engine::Handle<engine::Transform> content;     // the carousel strip
    const engine::Prefab* gunPrefab = nullptr;     // the item template
    engine::Handle<Player> gunPlayer;              // holds the display gun
    engine::Handle<engine::SceneObject> BGHome, ShowGun;
    bool isFavorite = false;
    engine::Handle<engine::Image> imgLeft, imgRight;
    engine::Handle<engine::Button> btnLeft, btnRight;
    std::vector<engine::Handle<GunItem>> gunItems;
    std::vector<engine::Handle<engine::SceneObject>> listNativeItems;   // native-ad items: none are made
    int32_t count = 0;
    int32_t indexCurrentGun = 0;
    GunAssetBottle* gunAsset = nullptr;

    // Authored beside them: the page's buttons, and the distance between two items of the strip.
    engine::Handle<engine::Button> btnPlay, btnSettings, btnFavorite;
    engine::Handle<engine::Button> btnNoAds;   // the remove-ads popup; gone once "no ads" is bought
    float itemSpacing = 720;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // follows the purchase

    void SpawnList();
    void SetGun(const GunData& gunData);
    void BtnRight();
    void BtnLeft();
    void CheckLimitBtnLeftRight();
    void OnShootClick();
    void TouchDown();
    void OnBtnPlayClick();
    void OnBtnNoAdsClick();
    void OnBtnFavoriteClick();
    void OnBtnSettingClick();
    void AddNative(engine::SceneObject* nativeItem, GunItem* item) { (void)nativeItem, (void)item; }
    int GetSizeNativeads() const { return int(listNativeItems.size()); }

    // The entry of the gun in view, or nullptr before the carousel has items.
    const GunData* CurrentGun() const;
    // The item whose place is the middle of the strip's view, or −1 (while the strip moves).
    int ItemInView() const;

private:
    void MoveTo(int index, const char* log);
    void HideDisplayParts();
};

}  // namespace propbox
