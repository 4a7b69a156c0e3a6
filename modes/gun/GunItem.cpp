/*
 * Fills one row of a gun list and acts on its taps. Awake notes where the picture was authored,
 * and SetData puts it back there before showing another gun, so Awake has to run before the first
 * SetData. Start attaches the listeners once; they read `data` when tapped and thus follow
 * whatever gun the row then holds. `isHomeItem` decides between the two lists: which screen
 * OpenWeapon shows, and whether a locked gun asks through the popup or goes straight to the
 * rewarded video.
 */
#include "modes/gun/GunItem.h"

#include <algorithm>

#include "modes/gun/DataGunUser.h"
#include "modes/gun/DataUser.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/PopupUnlockWeapon.h"
#include "modes/gun/ScreenHome.h"
#include "modes/gun/ScreenInGame.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/ModeServices.h"
#include "ui/LocalizedText.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void GunItem::Awake() {
    if (engine::Image* picture = imgGun.Get()) {
        picturePosition_ = picture->GetTransform().LocalPosition();
        pictureScale_ = picture->GetTransform().LocalScale();
    }
}

void GunItem::Start() {
    UiKit::OnClick(btnOnclick, [this] {
        OpenWeapon();
        ModeServices::LoadBannerAds();
    });
    if (btnFavorite) btnFavorite->onClick.AddListener([this] { OnBtnFavoriteClick(); });
    UiKit::OnClick(btnAds, [this] {
        if (isHomeItem) {
            // The older list asks first, showing the gun it unlocks.
            if (UIManager* ui = ModeServices::Pages())
                if (auto* popup = ui->ShowPopup<PopupUnlockWeapon>()) popup->SetItem(this);
            return;
        }
        // The video ends long after this click, and the row may be destroyed by then; the handle
        // then gives null, where a captured `this` would dangle.
        engine::Handle<GunItem> self(this);
        ModeServices::ShowRewardVideo(*this, [self] {
            GunItem* item = self.Get();
            if (!item) return;
            ModeServices::LoadBannerAds();
            if (DataManager* store = ModeServices::Store())
                if (auto* user = store->GetData<DataGunUser>()) user->UnLockGun(item->data);
            // Comes after the unlock is recorded, and also runs when there is no store or record
            // to keep it in.
            item->OpenWeapon();
        }, "");
    });
}

void GunItem::SetData(const GunData& gunData, bool isUnlock) {
    data = gunData;
    unlocked_ = isUnlock;
    engine::Image* picture = imgGun.Get();
    // A recycled row may last have shown the Anaconda, mirrored and shifted, so the authored
    // placement is restored before the check below changes it again.
    if (picture) {
        picture->GetTransform().SetLocalPosition(picturePosition_);
        picture->GetTransform().SetLocalScale(pictureScale_);
    }
    if (data.gunType == GunType::COLT_ANACONDA) ReConfigAnaconda();
    if (picture) {
        picture->sprite = data.sprite;
        // The colour multiplies the sprite, so black with full alpha leaves only the gun's
        // outline.
        picture->color = isUnlock ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    }
    if (btnAds) btnAds->GetSceneObject().SetActive(!isUnlock);
    if (tmpName) tmpName->text = data.gunName;
    // The frame shows the rarity, so that Epic and Legend guns stand out in the list.
    if (engine::Image* board = imgBoard.Get(); board && ModeServices::Store())
        if (auto* guns = ModeServices::Store()->GetAsset<GunAsset>()) board->sprite = guns->GetBoard(data.rarity);
    if (engine::Text* rarity = txtRarity.Get()) {
        static const std::string keys[] = {"gun_rarity_normal", "gun_rarity_epic", "gun_rarity_legend"};
        // The rarity's value is the index into `keys`. A value outside 0 to 2, negative ones
        // included since they turn huge as size_t, falls back to the normal caption.
        const std::string& key = keys[size_t(data.rarity) < 3 ? size_t(data.rarity) : 0];
        // A recycled row often keeps its rarity: its caption stays as it is.
        const auto* shown = rarity->GetSceneObject().GetComponent<LocalizedText>();
        if (!shown || shown->key != key) LocalizedText::Bind(*rarity, key);
        rarity->color = data.rarity == GunRarity::Legend ? Palette::Magenta()
                        : data.rarity == GunRarity::Epic ? Palette::Amber() : Palette::SecondaryText();
    }
    ShowFavorite();
    if (shineEffect) shineEffect->Play();
}

// Shows the empty heart also when the user record or the catalogue is not there.
void GunItem::ShowFavorite() {
    engine::Image* heart = imgFavorite.Get();
    if (!heart) return;
    DataUser* user = ModeServices::Data<DataUser>();
    GunAsset* guns = ModeServices::Asset<GunAsset>();
    heart->sprite = user && guns && user->IsFavorite(*guns, data) ? spriteFavoriteOn : spriteFavoriteOff;
}

void GunItem::OnBtnFavoriteClick() {
    UiKit::Click();
    DataUser* user = ModeServices::Data<DataUser>();
    GunAsset* guns = ModeServices::Asset<GunAsset>();
    if (!user || !guns) {
        engine::Log::Error("GunItem: no favourites record to keep {0} in", data.gunName);
        return;
    }
    user->SetFavorite(*guns, data, !user->IsFavorite(*guns, data));
    ShowFavorite();
    // The favourites view loses or gains a row.
    if (ModeServices::Pages())
        if (auto* home = dynamic_cast<ScreenHome*>(ModeServices::Pages()->FindScreen(ScreenHome::kTypeName)))
            home->OnFavoritesChanged();
}

void GunItem::ReConfigAnaconda() {
    engine::Image* picture = imgGun.Get();
    if (!picture) return;
    // Mirrored and shifted (83, -25) from where the other pictures sit, the middle of the
    // picture's frame, and kept inside that frame.
    engine::Transform& t = picture->GetTransform();
    // Sets the scale outright instead of multiplying the authored one; the negative x does the
    // mirroring.
    t.SetLocalScale({-0.8f, 0.8f, 0.8f});
    engine::Vector3 at = picturePosition_ + engine::Vector3{83, -25, 0};
    if (const auto* frame = t.Parent() ? t.Parent()->GetSceneObject().GetRectTransform() : nullptr)
        if (const auto* rt = picture->GetSceneObject().GetRectTransform()) {
            // Half of what the frame has left around the picture at 0.8 scale. In the home row
            // that is (372 - 264) / 2 = 54 by (280 - 176) / 2 = 52, so the shift of 83 is cut to
            // 54 while -25 stays. The scaled picture must fit the frame, as std::clamp needs its
            // lower bound not above the upper.
            const engine::Vector2 room = (frame->SizeDelta() - rt->SizeDelta() * 0.8f) * 0.5f;
            at.x = std::clamp(at.x, picturePosition_.x - room.x, picturePosition_.x + room.x);
            at.y = std::clamp(at.y, picturePosition_.y - room.y, picturePosition_.y + room.y);
        }
    t.SetLocalPosition(at);
}

// Hides the list the row belongs to, then hands the gun to the screen that replaces it.
void GunItem::OpenWeapon() {
    UIManager* ui = ModeServices::Pages();
    if (!ui) return;
    if (isHomeItem) {
        ui->HideScreen(ScreenHome::kTypeName);
        if (auto* screen = ui->ShowScreen<ScreenInGame>()) screen->SetData(data);
        return;
    }
    ui->HideScreen("ScreenGunCollection");
    if (auto* screen = ui->ShowScreen<ScreenInGameGun>()) screen->SetData(data);
}

}  // namespace propbox
