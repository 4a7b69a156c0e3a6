/*
 * Polls the network and switches the overlay only when its state disagrees with isShow, so OnShow
 * and OnHide run once per change and not on every frame. Both set isShow themselves, which keeps
 * the poll in step when other code calls them.
 */
#include "services/PopupInternetConnection.h"

#include "core/FrameWorkUtility.h"
#include "engine/devices/Devices.h"
#include "services/AdsManager.h"
#include "services/NetworkSettings.h"
#include "ui/LocalizedText.h"

namespace propbox {

void PopupInternetConnection::Awake() {
    if (engine::Button* b = btnOk.Get()) b->onClick.AddListener([this] { OpenWifiSettings(); });
    else engine::Log::Error("PopupInternetConnection has no btnOk");
}

void PopupInternetConnection::Update() {
    bool reachable = engine::Devices::GetNetwork().Reachable();
    if (isShow && reachable) OnHide();
    else if (!reachable && !isShow) OnShow();
}

void PopupInternetConnection::OnShow() {
    if (engine::SceneObject* c = content.Get()) c->SetActive(true);
    isShow = true;
    FrameWorkUtility::SetActive(cvGroup.Get(), true, 0);
    GetTransform().SetAsLastSibling();
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    // New ads are requested only now that the overlay closes; without an ad front it simply
    // closes.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->TryInitAndRequestAd();
        ads->LoadRewardedAd();
        ads->LoadInterstitial();
    }
    if (engine::SceneObject* c = content.Get()) c->SetActive(false);
    FrameWorkUtility::SetActive(cvGroup.Get(), false, 0);
}

void PopupInternetConnection::OpenWifiSettings() {
    // A false result means no way was found, and the user gets a hint for 4 seconds. An exception
    // is only logged, so it does not escape into the button's click handling.
    try {
        if (!NetworkSettings::Open())
            engine::Devices::GetToast().Show(LocalizedText::Get("toast_open_network_settings"), 4.0f);
    } catch (const std::exception& e) {
        engine::Log::Warning("The network settings could not be opened: {0}", e.what());
    }
}

}  // namespace propbox
