/*
 * Turns the gun catalogue, or the favourites, into a flat list of gun and ad rows for a recycling
 * scroll view. BuildRows computes the rows, the callbacks set in Connect hand them to the view,
 * and SetCell fills a cell from its row. The view is told to reload only after the rows are
 * rebuilt, so both agree on the count. Code running inside a cell asks for ReloadLater, which
 * LateUpdate carries out.
 */
#include "modes/gun/RecycleGunScroller.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "modes/gun/ListGun.h"
#include "services/AdsManager.h"
#include "services/ModeServices.h"

namespace propbox {

void RecycleGunScroller::OnInit() {
    gunAsset = ModeServices::Asset<GunAsset>();
    dataUser = ModeServices::Data<DataUser>();
    if (!gunAsset) engine::Log::Error("RecycleGunScroller: no gun catalogue");
    // Emptied first, so a second OnInit does not list the creatives twice.
    creatives_.clear();
    // Every other mode of the app in turn; the gun simulator does not advertise itself here.
    for (const HouseCreative& c : HouseCreatives())
        if (c.id != "gun") creatives_.push_back(&c);
    const bool connected = Connect();
    PROPBOX_ASSERT(connected, "the gun list sits on its scroll view");
    if (!connected) return;
    ReloadData();
}

void RecycleGunScroller::Awake() { Connect(); }   // an empty list until OnInit fills it

// Runs from both Awake and OnInit; a repeat only sets the same two callbacks again. They hold a
// handle, so a view that outlives this component sees zero rows.
bool RecycleGunScroller::Connect() {
    engine::RecyclableScrollList* view = _scrollView.Get();
    if (!view) return false;
    engine::Handle<RecycleGunScroller> self(this);
    view->itemCount = [self] { return self ? self->RowCount() : 0; };
    view->bindCell = [self](engine::SceneObject& cell, int row) {
        RecycleGunScroller* s = self.Get();
        ListGun* list = cell.GetComponent<ListGun>();
        if (s && list) s->SetCell(*list, row);
    };
    return true;
}

void RecycleGunScroller::ShowAll() {
    isFavorite = false;
    ReloadData();
}

void RecycleGunScroller::ShowFavorite() {
    isFavorite = true;
    ReloadData();
}

void RecycleGunScroller::ReloadData() {
    // Cleared here, so a direct reload also settles a pending one and LateUpdate does not repeat
    // it.
    reloadPending_ = false;
    BuildRows();
    if (engine::RecyclableScrollList* view = _scrollView.Get()) view->ReloadData();
}

void RecycleGunScroller::LateUpdate() {
    if (reloadPending_) ReloadData();
}

int RecycleGunScroller::GetItemCount() const {
    if (isFavorite) return int(favorites_.size());
    return gunAsset ? int(gunAsset->dataList.size()) : 0;
}

// The pointer leads into the catalogue's own list and is valid only while that list is not
// resized.
const GunData* RecycleGunScroller::GunAt(int index) const {
    if (index < 0) return nullptr;
    if (isFavorite) return size_t(index) < favorites_.size() ? favorites_[size_t(index)] : nullptr;
    return gunAsset && size_t(index) < gunAsset->dataList.size() ? &gunAsset->dataList[size_t(index)] : nullptr;
}

// Wraps around: with 3 creatives, ad 4 shows creative 4 % 3 = 1.
const HouseCreative* RecycleGunScroller::CreativeFor(int number) const {
    if (creatives_.empty() || number < 0) return nullptr;
    return creatives_[size_t(number) % creatives_.size()];
}

bool RecycleGunScroller::NativeAdsShown() const {
    if (isFavorite || nativeAdsEvery <= 0 || creatives_.empty()) return false;
    return !ModeServices::NoAdsBought();
}

// The favourites are fetched before GetItemCount, which reads their size. With an ad every 8 guns,
// 20 guns give ad 0 after the 8th and ad 1 after the 16th, 22 rows in all; 16 guns give only ad 0.
void RecycleGunScroller::BuildRows() {
    favorites_.clear();
    if (isFavorite && gunAsset)
        if (DataUser* user = dataUser.Get()) favorites_ = user->Favorites(*gunAsset);
    rows_.clear();
    const int guns = GetItemCount();
    const bool ads = NativeAdsShown();
    for (int k = 0; k < guns; ++k) {
        rows_.push_back({false, k});
        // An ad follows every full run of guns, and never ends the list.
        const int number = (k + 1) / std::max(nativeAdsEvery, 1) - 1;
        // `ads` is tested first, since it is false for an interval of 0 and so keeps the remainder
        // from dividing by zero. Closing ad 0 leaves ad 1 its number, and with it its creative.
        if (ads && (k + 1) % nativeAdsEvery == 0 && k + 1 < guns &&
            std::find(closedAds_.begin(), closedAds_.end(), number) == closedAds_.end())
            rows_.push_back({true, number});
    }
}

// A row out of range reads as a default Row, which means gun 0, so callers should keep below
// RowCount().
RecycleGunScroller::Row RecycleGunScroller::RowAt(int row) const {
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : Row{};
}

void RecycleGunScroller::SetCell(ListGun& cell, int row) {
    cell.scroller = this;
    const Row r = RowAt(row);
    if (r.nativeAd) cell.ShowNativeAd(r.index);
    else cell.SetIndex(r.index);
}

void RecycleGunScroller::CloseNativeAd(int number) {
    if (std::find(closedAds_.begin(), closedAds_.end(), number) == closedAds_.end()) closedAds_.push_back(number);
    ReloadLater();   // not from inside the row's own button
}

}  // namespace propbox
