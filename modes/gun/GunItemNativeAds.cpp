/*
 * Shows a house-ad creative in a list row and passes on the taps on its two buttons. Start
 * attaches the listeners once, and they read what the latest Show stored, so a recycled row needs
 * no rewiring.
 */
#include "modes/gun/GunItemNativeAds.h"

#include "modes/gun/RecycleGunScroller.h"
#include "ui/LocalizedText.h"
#include "ui/UiKit.h"

namespace propbox {

void GunItemNativeAds::Start() {
    if (btnCallToAction) btnCallToAction->onClick.AddListener([this] {
        if (!creative_) return;
        UiKit::Click();
        HouseAdView::OpenPromotion(*creative_);
    });
    UiKit::OnClick(btnClose, [this] {
        isShowing = false;
        if (RecycleGunScroller* list = list_.Get()) list->CloseNativeAd(number_);
    });
}

void GunItemNativeAds::Show(const HouseCreative& creative, const engine::Handle<RecycleGunScroller>& list, int number) {
    // Only the address is kept, so the creative must outlive its time in the row.
    creative_ = &creative;
    list_ = list;
    number_ = number;
    isShowing = true;
    // Without an icon function the sprite is cleared, or the previous creative's picture would
    // remain.
    if (engine::Image* big = bigIcon.Get()) big->sprite = creative.icon ? creative.icon(240) : nullptr;
    if (engine::Image* small = smallIconChoice.Get()) small->sprite = creative.icon ? creative.icon(56) : nullptr;
    if (engine::Image* accent = imgAccent.Get()) accent->color = creative.accent;
    if (engine::Text* t = headline.Get()) LocalizedText::Bind(*t, creative.titleKey);
    if (engine::Text* t = advertiser.Get()) LocalizedText::Bind(*t, "app_title");   // house ads: the app itself
    if (engine::Text* t = cta.Get()) LocalizedText::Bind(*t, "ad_cta");
}

}  // namespace propbox
