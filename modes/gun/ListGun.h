// ListGun.h — one cell of the older gun list's recyclable view: when the view hands it a row
// it gives back the items it held and takes a gun item for gun k (or favourite k) of the list,
// or a native-ad item, from the pool.
#pragma once

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/GunItemNativeAds.h"

namespace propbox {

class RecycleGunScroller;

class ListGun : public engine::Component {
    PROPBOX_TYPE_NAME(ListGun)
public:
    const engine::Prefab* gunItemPf = nullptr;        // authored: the gun item template
    int32_t index = 0;
    const engine::Prefab* nativeAdsItemPf = nullptr;  // authored: the native-ad item template
    int32_t countADs = 0;     // the number of the native ad shown
    int32_t countADs2 = 0;
    int32_t SaveCountFor = 3;
    std::string idNative;
    bool AdsReadyOrNot = false;
    engine::Handle<engine::Transform> contentTrans;   // the home screen's list content
    engine::Handle<GunItem> gunItem;                  // the last item made
    engine::Handle<GunItemNativeAds> gunItemNativeAds;
    std::vector<engine::Handle<GunItemNativeAds>> listNativeItems;
    std::vector<engine::Handle<GunItem>> gunItemList;
    engine::Handle<RecycleGunScroller> scroller;      // the list's data source (set when bound)

    void Start() override;
    // Shows gun `gunIndex` of the list (entry k, or favourite k while the filter is on).
    void SetIndex(int gunIndex);
    GunItem* CreateGunItem();
    GunItemNativeAds* CreatGunItemNativeAds(int adIndex);
    // Shows native ad `number` in this cell.
    void ShowNativeAd(int number);

private:
    void ReturnItems();
    engine::Transform* Place(const engine::Prefab* prefab);
};

}  // namespace propbox
