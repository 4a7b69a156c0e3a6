/*
 * Runs a carousel whose strip slides under a fixed view while a separate display gun is rebuilt to
 * match the item in view. OnInit wires the buttons, the first OnShow that can fills gunItems
 * through SpawnList, and the arrows go through MoveTo, which moves the strip and swaps the gun.
 * indexCurrentGun names the chosen item at once, whereas ItemInView reads the strip's real
 * position and so tells whether it has come to rest. Play hands the chosen item's data to the game
 * screen.
 */
#include "modes/bottle/ScreenHomeGunBottle.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "engine/core/Assert.h"
#include "engine/world/WorldTweens.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/gun/GunAssetBottle.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/Player.h"
#include "modes/gun/Weapon.h"
#include "services/AdsManager.h"
#include "services/ModeServices.h"
#include "services/NoAds.h"
#include "services/PopupInternetConnection.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

namespace {
const std::string kSetGun = "SetGun";

void ClickOnce() {
    if (AudioManager* a = ModeServices::Audio()) a->PlayOnceShot(AudioType::CLICK);
}

// A blocked arrow stays visible but faded to 0.35, so the row keeps its layout at either end of
// the list.
void ShowInteractable(engine::Button* b, engine::Image* image, bool on) {
    if (b) b->interactable = on;
    if (image) image->color.a = on ? 1.0f : 0.35f;
}
}  // namespace

void ScreenHomeGunBottle::OnInit() {
    ScreenBase::OnInit();
    if (!gunAsset) gunAsset = ModeServices::Asset<GunAssetBottle>();
    count = 0;
    isFavorite = false;
    if (engine::Transform* strip = content.Get()) {
        engine::Vector3 p = strip->LocalPosition();
        // Only x is set to the start; the authored height of the strip is kept.
        strip->SetLocalPosition({kStripStart, p.y, 0});
    }
    // The items do not exist yet, so the display gun starts from the asset's first entry; OnShow
    // sets it again from the carousel.
    if (gunAsset && !gunAsset->dataList.empty()) SetGun(gunAsset->dataList.front());
    if (btnLeft) btnLeft->onClick.AddListener([this] { BtnLeft(); });
    if (btnRight) btnRight->onClick.AddListener([this] { BtnRight(); });
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnBtnPlayClick(); });
    if (btnSettings) btnSettings->onClick.AddListener([this] { OnBtnSettingClick(); });
    if (btnFavorite) btnFavorite->onClick.AddListener([this] { OnBtnFavoriteClick(); });
    if (btnNoAds) btnNoAds->onClick.AddListener([this] {
        ClickOnce();
        OnBtnNoAdsClick();
    });
}

void ScreenHomeGunBottle::Update() {
    if (!isShowing) return;
    if (engine::Button* b = btnNoAds.Get()) {
        // Checked on each frame while the page is shown, so a purchase made in a popup above it
        // removes the button without reopening the page. SetActive is called only when the state
        // differs.
        const bool offered = !NoAds::Bought(GetSceneObject().GetEngine());
        if (b->GetSceneObject().ActiveSelf() != offered) b->GetSceneObject().SetActive(offered);
    }
}

void ScreenHomeGunBottle::OnShow() {
    ScreenBase::OnShow();
    // On the first show the list is still empty and both arrows fade; SpawnList repeats the check
    // once it has items. On later shows SpawnList returns early, so this call is the one that
    // counts.
    CheckLimitBtnLeftRight();
    GameManager* game = ModeServices::Game();
    Player* player = game ? game->player.Get() : nullptr;
    // The game's player is put away while the display gun stands in for it; OnHide switches it on
    // again.
    if (player) player->GetSceneObject().SetActive(false);
    if (InputManager::HasInstance()) InputManager::Instance()->SetActive(false);
    if (UIManager* ui = ModeServices::Pages(); ModeServices::Offline() && ui)
        if (auto* overlay = dynamic_cast<PopupInternetConnection*>(ui->popupInternetConnection.Get()))
            overlay->OnShow();
    // The game screen adds 1 to show_rate on its way home. The first return makes it 1 and opens
    // the popup; storing 2 here makes the next return 3, so the test does not match again.
    if (ModeServices::GetPref("show_rate", 0) == 1) {
        ModeServices::SetPref("show_rate", 2);
        if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("RateUs");
    }
    SpawnList();
    if (game)
        if (UiSelectMode* bar = game->uiSelectMode.Get()) bar->Show(true);
    if (BGHome) BGHome->SetActive(true);
    if (ShowGun) ShowGun->SetActive(true);
    if (player) player->SetBottleMode(false);
    if (gunPlayer) gunPlayer->GetSceneObject().SetActive(true);
    if (const GunData* gun = CurrentGun()) {
        engine::Log::Debug("gunItems[indexCurrentGun]: {0}", gun->gunName);
        SetGun(*gun);
    }
}

void ScreenHomeGunBottle::OnHide() {
    ScreenBase::OnHide();
    GameManager* game = ModeServices::Game();
    if (game)
        if (Player* player = game->player.Get()) player->GetSceneObject().SetActive(true);
    if (game)
        if (UiSelectMode* bar = game->uiSelectMode.Get()) bar->Show(false);
    HideDisplayParts();
}

void ScreenHomeGunBottle::HideDisplayParts() {
    if (BGHome) BGHome->SetActive(false);
    if (ShowGun) ShowGun->SetActive(false);
    if (gunPlayer) gunPlayer->GetSceneObject().SetActive(false);
}

void ScreenHomeGunBottle::SpawnList() {
    // The items are made once and kept between shows; a filled list or a missing part ends the
    // call here.
    if (!gunItems.empty() || !gunAsset || !gunPrefab || !content) return;
    PoolManager* pools = ModeServices::Pools();
    for (const GunData& entry : gunAsset->dataList) {
        // Skipping this type means an item's index can differ from its index in dataList. Look
        // guns up through gunItems, not through the asset.
        if (entry.gunType == GunType::NOT_A_FLAMETHROWER) continue;
        engine::Handle<engine::Transform> t = pools ? pools->SpawnObject(gunPrefab, engine::Vector3{}, engine::Quaternion{}, content.Get())
                                                    : engine::Handle<engine::Transform>();
        // Without a pool, or when it yields nothing, the item is instantiated directly.
        if (!t) t = &GetSceneObject().GetEngine().Instantiate(*gunPrefab, content.Get()).GetTransform();
        t->SetParent(content.Get(), false);
        t->SetLocalScale({1, 1, 1});
        // Item k carries the k-th gun the carousel shows, side by side from the first place.
        const int k = int(gunItems.size());
        // Places mirror the strip's offset: with a spacing of 720, item 0 lies at 200 and item 1
        // at 920, and the strip shows them at x = -200 and x = -920.
        t->SetLocalPosition({-kStripStart + float(k) * itemSpacing, 0, 0});
        GunItem* item = t->GetSceneObject().GetComponent<GunItem>();
        PROPBOX_ASSERT(item, "the bottle home's carousel template carries a GunItem");
        if (!item) continue;
        item->SetData(entry, true);
        if (item->imgBoard) item->imgBoard->sprite = gunAsset->GetBoard(GunRarityBottle(entry.rarity));
        gunItems.emplace_back(item);
    }
    CheckLimitBtnLeftRight();
}

// The pointer leads into the item's own data, so it is good only as long as that item lives. An
// index out of range or an item that is gone gives nullptr.
const GunData* ScreenHomeGunBottle::CurrentGun() const {
    if (indexCurrentGun < 0 || size_t(indexCurrentGun) >= gunItems.size()) return nullptr;
    GunItem* item = gunItems[size_t(indexCurrentGun)].Get();
    return item ? &item->data : nullptr;
}

int ScreenHomeGunBottle::ItemInView() const {
    engine::Transform* strip = content.Get();
    if (!strip) return -1;
    const float view = -strip->LocalPosition().x;
    // With the strip at -920 the view is 920 and item 1 matches; halfway, at -560, the view is 560
    // and nothing does. The half unit of tolerance absorbs rounding left by the tween.
    for (size_t i = 0; i < gunItems.size(); ++i)
        if (GunItem* item = gunItems[i].Get(); item && std::fabs(item->GetTransform().LocalPosition().x - view) < 0.5f)
            return int(i);
    return -1;
}

// Replaces the display gun. The old one goes first, so a missing holder or a gun without a prefab
// leaves the display empty rather than showing the wrong gun.
void ScreenHomeGunBottle::SetGun(const GunData& gunData) {
    engine::Log::Write(engine::LogLevel::Debug, kSetGun);
    Player* holder = gunPlayer.Get();
    if (Weapon* old = weapon.Get()) {
        engine::Destroy(old->GetSceneObject());
        weapon.Reset();
    }
    if (!holder || !gunData.gunPf) return;
    engine::SceneObject& copy = GetSceneObject().GetEngine().Instantiate(*gunData.gunPf, &holder->GetTransform());
    Weapon* w = copy.GetComponent<Weapon>();
    // A prefab without a Weapon could not be found again through the weapon handle, so the copy is
    // destroyed at once.
    if (!w) {
        engine::Destroy(copy);
        return;
    }
    weapon = w;
    w->OnInit(gunData, holder);
    copy.GetTransform().SetParent(&holder->GetTransform(), false);
    copy.GetTransform().SetLocalPosition({0, 0, 0});
}

// The index must already lie within gunItems; both arrow handlers check that before calling.
void ScreenHomeGunBottle::MoveTo(int index, const char* log) {
    engine::Transform* strip = content.Get();
    GunItem* next = gunItems[size_t(index)].Get();
    if (!strip || !next) return;
    engine::Tweens::Kill(*strip);
    engine::Tweens::LocalMoveX(*strip, -next->GetTransform().LocalPosition().x, kMoveTime);
    // Set before the strip arrives, so pressing play during the slide takes the gun being moved
    // to.
    indexCurrentGun = index;
    // Ends a swap still under way, whose callback would otherwise bring in the gun of an earlier
    // move.
    engine::Tweens::Kill(*this);
    if (Player* holder = gunPlayer.Get()) {
        engine::Transform& t = holder->GetTransform();
        engine::Tweens::Kill(t);
        // Copied because the callback runs after this call has returned.
        const std::string line = log;
        // The gun shrinks to nothing in 0.3 s, is exchanged while it cannot be seen, just as the
        // strip arrives, and grows back to 0.8 in another 0.3 s. The callback looks the item up
        // again, since it may have gone by then.
        engine::Tweens::NewSequence(*this)
            .Append(engine::Tweens::Scale(t, 0.0f, kMoveTime))
            .AppendCallback([this, line, index] {
                engine::Log::Debug("{0}", line);
                if (size_t(index) < gunItems.size())
                    if (GunItem* item = gunItems[size_t(index)].Get()) SetGun(item->data);
            })
            .Append(engine::Tweens::Scale(t, kGunScale, kMoveTime));
    }
    ClickOnce();
}

void ScreenHomeGunBottle::BtnRight() {
    if (gunItems.empty()) return;
    const int i = ItemInView();
    // While the strip is between items i is -1, so taps during a slide are ignored instead of
    // queued.
    if (i < 0 || i == int(gunItems.size()) - 1) return;
    MoveTo(i + 1, "b");
    CheckLimitBtnLeftRight();
}

void ScreenHomeGunBottle::BtnLeft() {
    if (gunItems.empty()) return;
    const int i = ItemInView();
    // Covers both the first item and the -1 of a moving strip.
    if (i <= 0) return;
    MoveTo(i - 1, "a");
    CheckLimitBtnLeftRight();
}

void ScreenHomeGunBottle::CheckLimitBtnLeftRight() {
    engine::Log::Debug("Debug index: {0}", indexCurrentGun);
    // The size is cast before subtracting: an empty list gives -1 and counts as the end, where an
    // unsigned size would wrap to a huge number.
    const bool last = indexCurrentGun >= int(gunItems.size()) - 1;
    // The left arrow leads back from every item but the first, the last one included.
    ShowInteractable(btnLeft.Get(), imgLeft.Get(), indexCurrentGun > 0);
    ShowInteractable(btnRight.Get(), imgRight.Get(), !last);
}

void ScreenHomeGunBottle::OnShootClick() {
    if (InputManager::HasInstance()) {
        InputManager* in = InputManager::Instance();
        const engine::Vector2 at = GetSceneObject().GetEngine().GetInput().PointerPosition();
        in->mousePos = {at.x, at.y, 0};
        in->isDown = true;
    }
    if (Weapon* w = weapon.Get()) w->Shoot(true);
    ModeServices::SetDone();
}

void ScreenHomeGunBottle::TouchDown() {
    if (Weapon* w = weapon.Get()) w->Shoot(true);
}

void ScreenHomeGunBottle::OnBtnPlayClick() {
    UIManager* ui = ModeServices::Pages();
    if (!ui) return;
    // Hiding the page leaves gunItems and indexCurrentGun alone, so CurrentGun still answers
    // below.
    ui->HideScreen(kTypeName);
    if (GameManager* game = ModeServices::Game()) game->StartLevel();
    auto* screen = ui->ShowScreen<ScreenInGameGunBottle>();
    // The run is played with the gun in view.
    if (const GunData* gun = CurrentGun(); screen && gun) screen->SetData(*gun);
    ClickOnce();
}

void ScreenHomeGunBottle::OnBtnNoAdsClick() {
    if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopupRemoveAds");
}

void ScreenHomeGunBottle::OnBtnFavoriteClick() {
    count += 1;
    isFavorite = !isFavorite;
    if (engine::Image* image = imgFavorite.Get()) image->sprite = isFavorite ? spriteHome : spriteFavorite;
}

void ScreenHomeGunBottle::OnBtnSettingClick() {
    if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopupSettingBottle");
    ClickOnce();
}

}  // namespace propbox
