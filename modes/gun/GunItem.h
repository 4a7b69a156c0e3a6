// GunItem.h — one gun of a gun list: the gun's picture (a black silhouette while it is locked),
// name and rarity frame; a tap opens the gun, or, while locked, asks for one rewarded video that
// unlocks it for good and opens it. An item of the older home list opens the older in-game
// screen, asks through the unlock popup first and carries a favourite switch.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "modes/gun/GunData.h"

namespace propbox {

class GunItem : public engine::Component {
    PROPBOX_TYPE_NAME(GunItem)
public:
    static constexpr const char* text = "Unlock";
    static inline int count = 0;

    engine::Handle<engine::Image> imgGun;
    engine::Handle<engine::Image> imgBoard;
    engine::Handle<engine::SceneObject> objLock;
    engine::Handle<engine::Text> tmpName;
    GunData data;
    engine::Handle<engine::ShineEffect> shineEffect;
    engine::Handle<engine::Button> btnOnclick;
    engine::Handle<engine::Button> btnAds;
    // Authored on the items of the older home list (ScreenHome).
    bool isHomeItem = false;
    engine::Handle<engine::Button> btnFavorite;
    engine::Handle<engine::Image> imgFavorite;
    engine::Sprite spriteFavoriteOn, spriteFavoriteOff;
    engine::Handle<engine::Text> txtRarity;

    void Awake() override;   // keeps the picture's authored placement
    void Start() override;   // wires the buttons
    void SetData(const GunData& gunData, bool isUnlock);
    void ReConfigAnaconda();
    void OpenWeapon();
    // Adds the gun to the favourites of the older gun list, or takes it out.
    void OnBtnFavoriteClick();
    bool IsUnlocked() const { return unlocked_; }

private:
    void ShowFavorite();
    engine::Vector3 picturePosition_{}, pictureScale_{1, 1, 1};
    bool unlocked_ = false;
};

}  // namespace propbox
