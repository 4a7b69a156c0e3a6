// GunItemNativeAds.h — a native advertisement among the rows of the older gun list: a house-ad
// creative of another mode of the app (its picture, headline, advertiser and call to action)
// marked with the ad badge, and a close control that takes the row out of the list.
#pragma once

#include <functional>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/HouseAdView.h"

namespace propbox {

class RecycleGunScroller;

class GunItemNativeAds : public engine::Component {
    PROPBOX_TYPE_NAME(GunItemNativeAds)
public:
    engine::Handle<engine::Image> bigIcon, smallIconChoice;
    engine::Handle<engine::Text> headline, advertiser, cta;
    bool isShowing = false;
    // Authored.
    engine::Handle<engine::Button> btnCallToAction, btnClose;
    engine::Handle<engine::Image> imgAccent;

    void SetActive(bool) {}
    // Fills the row with `creative` as the ad row `number` of `list`, which is told when the
    // user closes it. (A row recycled as it scrolls is shown again without allocating.)
    void Show(const HouseCreative& creative, const engine::Handle<RecycleGunScroller>& list, int number);
    const HouseCreative* Creative() const { return creative_; }

    void Start() override;   // wires the call to action and the close control

private:
    const HouseCreative* creative_ = nullptr;
    engine::Handle<RecycleGunScroller> list_;
    int number_ = -1;
};

}  // namespace propbox
