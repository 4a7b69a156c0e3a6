/*
 * Offers the "no ads" purchase and follows it to its end. Refresh derives the whole look from the
 * purchase record and the store, keeping no copy of either, so it is called again after each step
 * that may change them: showing, buying and the purchase's end. Closing runs in two stages, a
 * fold-away animation and then the real hide, with closing_ blocking a second close or a new
 * purchase in between.
 */
#include "services/PopupRemoveAds.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/devices/Devices.h"
#include "services/NoAds.h"
#include "services/Purchases.h"
#include "ui/Bounce.h"
#include "ui/LocalizedText.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;


void PopupRemoveAds::OnInit() {
    PopupBase::OnInit();
    if (btnAdsHome) btnAdsHome->onClick.AddListener([this] { OnBtnCloseClick(); });
    if (btnRemoveAds) btnRemoveAds->onClick.AddListener([this] { OnBtnRemoveAdsClick(); });
}

// A popup shown again must accept a close and a purchase, whatever state the last closing left
// behind.
void PopupRemoveAds::OnShow() {
    PopupBase::OnShow();
    closing_ = false;
    Refresh();
    if (engine::Transform* panel = tfContent.Get()) BounceIn(*panel);
}

void PopupRemoveAds::Refresh() {
    const bool bought = NoAds::Bought(GetSceneObject().GetEngine());
    Purchases* store = Purchases::Instance();
    const bool waiting = store && store->Busy();
    if (engine::Text* offer = txtOffer.Get()) LocalizedText::Bind(*offer, bought ? "noads_bought_text" : "noads_text");
    if (engine::Button* buy = btnRemoveAds.Get()) {
        buy->GetSceneObject().SetActive(!bought);
        // Dead without a store and while a purchase runs, which prevents a second order.
        buy->interactable = !waiting && store;
    }
    if (engine::Text* caption = txtBuy.Get()) {
        const std::string price = store ? store->RemoveAdsPrice() : std::string();
        // Waiting wins over the price, so a running purchase reads as such even when the price is
        // known; an empty price gets the caption that has no gap to fill.
        if (waiting) LocalizedText::Bind(*caption, "noads_waiting");
        else if (price.empty()) LocalizedText::Bind(*caption, "noads_buy_no_price");
        else LocalizedText::Bind(*caption, "noads_buy", {price});
    }
}

void PopupRemoveAds::OnBtnRemoveAdsClick() {
    Purchases* store = Purchases::Instance();
    // Checked again at the tap, as the store may have become busy or the purchase been recorded
    // since the last Refresh set the button.
    if (!store || store->Busy() || closing_ || NoAds::Bought(GetSceneObject().GetEngine())) return;
    UiKit::Click();
    store->BuyRemoveAds({*this, [this](const PurchaseResult& r) { OnPurchaseEnded(r); }});
    // Shows the waiting state if the store is now busy. If the purchase has already ended inside
    // the call above, this merely reads the final state once more.
    Refresh();
}

void PopupRemoveAds::OnPurchaseEnded(const PurchaseResult& r) {
    engine::Toast& toast = engine::Devices::GetToast();
    switch (r.outcome) {
        case PurchaseOutcome::Purchased:
            toast.Show(LocalizedText::Get("noads_bought_toast"), 2.5f);
            Refresh();
            // The answer may come after the user has closed the popup; closing it again would play
            // the click and the animation for a page that is not shown.
            if (IsShown()) OnBtnCloseClick();
            return;
        case PurchaseOutcome::Cancelled: toast.Show(LocalizedText::Get("noads_cancelled_toast"), 2.5f); break;
        case PurchaseOutcome::Pending: toast.Show(LocalizedText::Get("noads_pending_toast"), 3.0f); break;
        case PurchaseOutcome::Failed:
            toast.Show(LocalizedText::Get("noads_failed_toast", {r.message.empty() ? "?" : r.message}), 3.0f);
            break;
    }
    // The other outcomes leave the popup open, and the button works again once the store is no
    // longer busy.
    Refresh();
}

void PopupRemoveAds::OnBtnCloseClick() {
    if (closing_) return;
    closing_ = true;
    UiKit::Click();
    // While it folds away the menu beneath takes taps already: a quick tap is not lost to it.
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = false;
    // The hide step can run after the animation, when the popup may be gone, so it holds a handle
    // and not this. The page manager is asked by name, which needs no living popup.
    engine::Handle<PopupRemoveAds> self(this);
    auto hide = [self] {
        if (PopupRemoveAds* p = self.Get()) p->closing_ = false;
        if (UIManager::HasInstance()) UIManager::Instance()->HidePopup(kTypeName);
    };
    if (engine::Transform* panel = tfContent.Get()) BounceOut(*panel, hide);
    else hide();
}

PopupRemoveAds& PopupRemoveAds::Build(engine::Transform& pages) {
    SceneObject& page = UiKit::Stretched(pages, "PopupRemoveAds");
    auto* group = &page.AddComponent<engine::CanvasGroup>();
    auto& popup = page.AddComponent<PopupRemoveAds>();
    popup.canvasGroup = group;
    UiKit::Panel(page, Color{0, 0, 0, 0.7f}, 0);
    SceneObject& panel = UiKit::Centered(page.GetTransform(), "tfContent", {0, 40}, {900, 1080});
    UiKit::Panel(panel, Palette::Panel());
    popup.tfContent = &panel.GetTransform();
    engine::Transform& p = panel.GetTransform();
    SceneObject& icon = UiKit::Element(p, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -190}, {220, 220});
    UiKit::Picture(icon, PropIconSprite(PropIcon::NoAds, 220));
    SceneObject& title = UiKit::Element(p, "Title", {0.5f, 1}, {0.5f, 1}, {0, -380}, {800, 110});
    UiKit::Caption(title, "noads_title", 64, true, Palette::Text());
    SceneObject& text = UiKit::Element(p, "txtOffer", {0.5f, 1}, {0.5f, 1}, {0, -560}, {780, 240});
    popup.txtOffer = &UiKit::Caption(text, "noads_text", 40, false, Palette::SecondaryText());
    SceneObject& buy = UiKit::Element(p, "btnRemoveAds", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75 + 170}, {800, 150});
    popup.btnRemoveAds = &UiKit::AddButton(buy, Palette::Cyan(), "noads_buy_no_price", 44, Palette::Background());
    // Refresh writes the price into this child of the button. If it is not found, txtBuy stays
    // empty and the button keeps the caption without a price.
    if (engine::Transform* caption = buy.GetTransform().Find("Caption"))
        popup.txtBuy = caption->GetSceneObject().GetComponent<engine::Text>();
    SceneObject& close = UiKit::Element(p, "btnAdsHome", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75}, {800, 150});
    popup.btnAdsHome = &UiKit::AddButton(close, Palette::Raised(), "noads_close");
    // The close button doubles as the popup's back button, so both ways out share OnBtnCloseClick
    // and its guard.
    popup.backButton = popup.btnAdsHome;
    return popup;
}
}  // namespace propbox
