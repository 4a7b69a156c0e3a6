// RecycleGunScroller.h — the data source of the older gun list: the catalogue's guns, or the
// favourites while the filter is on, with a native-ad row after every few guns of the whole
// list. The recyclable scroll view keeps cells (ListGun) only for the rows in view.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/RecyclableScrollList.h"
#include "modes/gun/DataUser.h"
#include "modes/gun/GunAsset.h"
#include "services/HouseAdView.h"

namespace propbox {

class ListGun;

class RecycleGunScroller : public engine::Component {
    PROPBOX_TYPE_NAME(RecycleGunScroller)
public:
    static constexpr int kNativeAdsEvery = 8;

    GunAsset* gunAsset = nullptr;
    engine::Handle<DataUser> dataUser;
    bool isFavorite = false;
    engine::Handle<engine::RecyclableScrollList> _scrollView;   // authored
    int nativeAdsEvery = kNativeAdsEvery;   // a native-ad row after this many guns; 0: none

    // Takes the catalogue and the record, becomes the view's data source and fills it.
    void OnInit();
    void ShowAll();
    void ShowFavorite();
    void ReloadData();
    void ReloadLater() { reloadPending_ = true; }   // at the end of the frame
    // The guns listed: the favourites while the filter is on, else the whole catalogue.
    int GetItemCount() const;
    // Fills the cell of list row `row`: a gun (entry k, or favourite k) or a native ad.
    void SetCell(ListGun& cell, int row);

    // The rows as the view shows them, native ads included.
    struct Row {
        bool nativeAd = false;
        int index = 0;   // the gun k, or the number of the native ad
    };
    int RowCount() const { return int(rows_.size()); }
    Row RowAt(int row) const;
    // Gun k of the current view; nullptr past its end.
    const GunData* GunAt(int index) const;
    // The creative of native ad `number`: the app's other modes in turn.
    const HouseCreative* CreativeFor(int number) const;
    // The user closed native ad `number`: its row leaves the list until the app restarts.
    void CloseNativeAd(int number);

    void Awake() override;
    void LateUpdate() override;
    double NextFrameNeeded() const override { return reloadPending_ ? 0 : kNoFrameNeeded; }

private:
    bool Connect();
    void BuildRows();
    bool NativeAdsShown() const;
    std::vector<Row> rows_;
    std::vector<const GunData*> favorites_;
    std::vector<int> closedAds_;
    std::vector<const HouseCreative*> creatives_;
    bool reloadPending_ = false;
};

}  // namespace propbox
