/*
 * Fills one reusable cell of the gun list with a gun item or a native ad. SetIndex and
 * ShowNativeAd both give back what the cell holds, look up their content in the scroller, and only
 * then spawn and fill a pooled item. Each item is recorded in the cell and, when the home screen
 * is found, in that screen's lists too, so giving it back has to strike it from both.
 */
#include "modes/gun/ListGun.h"

#include <algorithm>

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/RecycleGunScroller.h"
#include "modes/gun/ScreenHome.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
ScreenHome* Home() {
    UIManager* ui = ModeServices::Pages();
    if (!ui) return nullptr;
    return dynamic_cast<ScreenHome*>(ui->FindScreen(ScreenHome::kTypeName));
}

// Drops handles whose object is gone along with the item itself, so the list is also swept on each
// call.
template <class T> void Forget(std::vector<engine::Handle<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Handle<T>& h) { return !h || h.Get() == item; });
}
}  // namespace

void ListGun::Start() {
    if (ScreenHome* home = Home()) contentTrans = home->content;
}

// The home screen's entry goes before the despawn, so its lists don't keep pointing at an item the
// pool may hand to another cell.
void ListGun::ReturnItems() {
    ScreenHome* home = Home();
    for (auto& h : gunItemList)
        if (GunItem* item = h.Get()) {
            if (home) Forget(home->gunItems, item);
            if (PoolManager* pools = ModeServices::Pools()) pools->DespawnObject(&item->GetTransform());
        }
    gunItemList.clear();
    if (GunItemNativeAds* ad = gunItemNativeAds.Get()) {
        if (home) Forget(home->listNativeItems, ad);
        if (PoolManager* pools = ModeServices::Pools()) pools->DespawnObject(&ad->GetTransform());
    }
    gunItemNativeAds.Reset();
    listNativeItems.clear();
    gunItem.Reset();
}

// Returns null without a template, a pool or a spawned object, and the caller then leaves the cell
// empty. The scale is set afresh because a pooled object may come back with an earlier one.
engine::Transform* ListGun::Place(const engine::Prefab* prefab) {
    PROPBOX_ASSERT(prefab && ModeServices::Pools(), "a gun list row has its item templates and a pool");
    if (!prefab || !ModeServices::Pools()) return nullptr;
    engine::Transform* t = ModeServices::Pools()->SpawnObject(prefab).Get();
    if (!t) return nullptr;
    t->SetParent(&GetTransform(), false);
    t->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = t->GetSceneObject().GetRectTransform()) rt->Stretch();   // the whole row
    return t;
}

// The old items go back before the lookup, so an index without an entry leaves the cell empty
// instead of showing the previous gun. Without user data the gun is passed as not unlocked.
void ListGun::SetIndex(int gunIndex) {
    index = gunIndex;
    ReturnItems();
    const RecycleGunScroller* source = scroller.Get();
    const GunData* entry = source ? source->GunAt(gunIndex) : nullptr;
    if (!entry) return;
    if (GunItem* item = CreateGunItem()) {
        const DataGunUser* user = ModeServices::Data<DataGunUser>();
        item->SetData(*entry, user && user->isUnLockGun(*entry));
    }
}

GunItem* ListGun::CreateGunItem() {
    engine::Transform* t = Place(gunItemPf);
    if (!t) return nullptr;
    GunItem* item = t->GetSceneObject().GetComponent<GunItem>();
    PROPBOX_ASSERT(item, "the gun list's item template carries a GunItem");
    if (!item) {
        // The object has already left the pool but is in no list yet, so ReturnItems would never
        // find it; it is handed back here.
        ModeServices::Pools()->DespawnObject(t);
        return nullptr;
    }
    gunItemList.emplace_back(item);
    gunItem = item;
    if (ScreenHome* home = Home()) home->gunItems.emplace_back(item);
    return item;
}

GunItemNativeAds* ListGun::CreatGunItemNativeAds(int adIndex) {
    engine::Transform* t = Place(nativeAdsItemPf);
    if (!t) return nullptr;
    auto* ad = t->GetSceneObject().GetComponent<GunItemNativeAds>();
    PROPBOX_ASSERT(ad, "the gun list's promotion template carries a GunItemNativeAds");
    if (!ad) {
        ModeServices::Pools()->DespawnObject(t);
        return nullptr;
    }
    countADs = adIndex;
    // Stays hidden until ShowNativeAd has filled it in, so an ad with old content is not seen.
    t->GetSceneObject().SetActive(false);
    gunItemNativeAds = ad;
    listNativeItems.emplace_back(ad);
    if (ScreenHome* home = Home()) home->listNativeItems.emplace_back(ad);
    return ad;
}

void ListGun::ShowNativeAd(int number) {
    // No gun has index -1, so the cell no longer claims the gun it showed before.
    index = -1;
    ReturnItems();
    RecycleGunScroller* source = scroller.Get();
    const HouseCreative* creative = source ? source->CreativeFor(number) : nullptr;
    if (!creative) return;
    GunItemNativeAds* ad = CreatGunItemNativeAds(number);
    if (!ad) return;
    ad->Show(*creative, scroller, number);
    ad->GetSceneObject().SetActive(true);
}

}  // namespace propbox
