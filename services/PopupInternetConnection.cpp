/*
 * Watches the network by polling and turns changes, not states, into action: Update compares each
 * look with the last one, shows the notice on a loss, and on a return hides it and asks for ads
 * again. NeedNetwork is the second way in, reaching the living notice through a static handle that
 * Awake sets and OnDestroy clears. Build must have filled the button handles before Awake runs,
 * since that is where the clicks are attached.
 */
#include "services/PopupInternetConnection.h"

#include "core/FrameWorkUtility.h"
#include "engine/devices/Devices.h"
#include "services/AdsManager.h"
#include "services/NetworkSettings.h"
#include "ui/LocalizedText.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"

namespace propbox {

PopupInternetConnection& PopupInternetConnection::Build(engine::Transform& canvas) {
    engine::SceneObject& root = UiKit::Stretched(canvas, "PopupInternetConnection");
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& overlay = root.AddComponent<PopupInternetConnection>();
    overlay.cvGroup = &group;
    engine::SceneObject& content = UiKit::Stretched(root.GetTransform(), "Content");
    UiKit::Panel(content, engine::Color{0, 0, 0, 0.75f}, 0);
    engine::SceneObject& panel = UiKit::Centered(content.GetTransform(), "Panel", {0, 0}, {936, 1040});
    UiKit::Panel(panel, Palette::Panel());
    engine::Transform& p = panel.GetTransform();
    engine::SceneObject& icon = UiKit::Centered(p, "Icon", {0, 330}, {200, 200});
    UiKit::Picture(icon, PropIconSprite(PropIcon::Wifi, 200));
    engine::SceneObject& title = UiKit::Centered(p, "Title", {0, 150}, {840, 110});
    UiKit::Caption(title, "offline_title", 60, true, Palette::Text());
    engine::SceneObject& text = UiKit::Centered(p, "Text", {0, 0}, {840, 160});
    UiKit::Caption(text, "offline_text", 40, false, Palette::SecondaryText());
    // Both buttons hang from the panel's bottom edge, at 293 and 123: 170 apart and 150 high, they
    // leave a gap of 20.
    engine::SceneObject& ok = UiKit::Element(p, "btnOk", {0.5f, 0}, {0.5f, 0}, {0, 48 + 170 + 75}, {840, 150});
    overlay.btnOk = &UiKit::AddButton(ok, Palette::Cyan(), "offline_ok", 48);
    engine::SceneObject& close = UiKit::Element(p, "btnClose", {0.5f, 0}, {0.5f, 0}, {0, 48 + 75}, {840, 150});
    overlay.btnClose = &UiKit::AddButton(close, Palette::Raised(), "offline_not_now", 48);
    overlay.content = &content;
    // Only the content is switched off. The root stays active, as its Update has to go on watching
    // the network while the notice is hidden.
    content.SetActive(false);
    return overlay;
}

void PopupInternetConnection::NeedNetwork() {
    PopupInternetConnection* notice = current_.Get();
    if (notice && !notice->isShow && !engine::Devices::GetNetwork().Reachable()) notice->OnShow();
}

void PopupInternetConnection::Awake() {
    current_ = this;
    if (engine::Button* b = btnOk.Get()) b->onClick.AddListener([this] { OpenWifiSettings(); });
    else engine::Log::Error("PopupInternetConnection has no btnOk");
    UiKit::OnClick(btnClose, [this] { OnHide(); });
}

void PopupInternetConnection::OnDestroy() {
    // A newer notice may have taken the handle in its own Awake; the old one must not clear it
    // then.
    if (current_.Get() == this) current_.Reset();
}

void PopupInternetConnection::OnEnable() {
    TakeBackKey(BackKey::Layer::Overlay, [this] {
        // The key is taken from OnEnable on, shown or not, so a hidden notice answers false to
        // leave the key to others.
        if (!isShow) return false;
        OnHide();
        return true;
    });
}

void PopupInternetConnection::Update() {
    const bool reachable = engine::Devices::GetNetwork().Reachable();
    // A start without a network shows nothing: the notice comes when a network is lost, or
    // when something asks for one (NeedNetwork).
    if (!seen_) {
        seen_ = true;
        reachable_ = reachable;
        return;
    }
    // Acting on changes alone keeps a notice closed by the user closed for the rest of that
    // outage. After a start without a network, the first return also counts as a change and loads
    // ads.
    if (reachable != reachable_) {
        reachable_ = reachable;
        if (reachable && isShow) OnHide();
        else if (!reachable && !isShow) OnShow();
        if (reachable) {
            if (AdsManager* ads = AdsManager::Instance()) {
                ads->TryInitAndRequestAd();
                ads->LoadRewardedAd();
                ads->LoadInterstitial();
            }
        }
    }
}

void PopupInternetConnection::OnShow() {
    if (engine::SceneObject* c = content.Get()) c->SetActive(true);
    isShow = true;
    FrameWorkUtility::SetActive(cvGroup.Get(), true, 0);
    // Last among its siblings, so pages added to the canvas since then do not cover it.
    GetTransform().SetAsLastSibling();
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (engine::SceneObject* c = content.Get()) c->SetActive(false);
    FrameWorkUtility::SetActive(cvGroup.Get(), false, 0);
}

void PopupInternetConnection::OpenWifiSettings() {
    try {
        // A plain false gets the toast that says how to get there; an exception, which a replaced
        // opener may throw, is only logged, so that it does not escape into the button's click.
        if (!NetworkSettings::Open())
            engine::Devices::GetToast().Show(LocalizedText::Get("toast_open_network_settings"), 4.0f);
    } catch (const std::exception& e) {
        engine::Log::Warning("The network settings could not be opened: {0}", e.what());
    }
}

}  // namespace propbox
