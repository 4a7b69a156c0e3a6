// PopupRemoveAds.h — offers "no ads" for the store's price. The remove-ads button starts the
// purchase (the button waits while the store answers); a purchase that goes through closes the
// popup with a thank-you, a failed or cancelled one leaves it open and says so. Once bought the
// popup says that ads are off. Opens and closes with the bounce.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/PurchaseStore.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupRemoveAds : public PopupBase {
    PROPBOX_TYPE_NAME(PopupRemoveAds)
public:
    engine::Handle<engine::Transform> tfContent;   // the animated panel
    engine::Handle<engine::Button> btnRemoveAds;
    engine::Handle<engine::Button> btnAdsHome;     // close
    engine::Handle<engine::Text> txtOffer;         // what "no ads" means, or that ads are off
    engine::Handle<engine::Text> txtBuy;           // the remove-ads button's caption, with the price

    void OnInit() override;
    void OnShow() override;
    void OnBtnCloseClick();
    void OnBtnRemoveAdsClick();
    // Shows the state of the purchase: on offer, waiting for the store, or bought.
    void Refresh();
    void OnPurchaseEnded(const PurchaseResult& result);

    // The popup's page under `pages` (hidden until shown), for any scene that offers "no ads".
    static PopupRemoveAds& Build(engine::Transform& pages);

private:
    bool closing_ = false;
};

}  // namespace propbox
