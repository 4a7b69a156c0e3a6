/*
 * Runs a banner and a fallback interstitial from one ad network, and requests neither before the
 * consent gate opens or after "no ads" is bought. ShowAdInter parks the caller's action in
 * actionFullAds while the ad is up, and the ad's hidden or displayFailed event hands it on through
 * OnInterstitialOver; when no ad can be shown the action runs at once. doneAdsInterval and pause_
 * space the interstitials, and failed loads of either ad are retried after a delay.
 */
#include "services/SecondNetworkAdsManager.h"

#include <charconv>

#include "core/FrameWorkUtility.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/Attribution.h"
#include "services/ConsentGate.h"
#include "services/NoAds.h"
#include "services/KeepFirstCopy.h"
#include "services/RemoteConfigControl.h"
#include "services/ServiceRoutines.h"

namespace propbox {

void SecondNetworkAdsManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
    AdNetwork* n = network.Get();
    // Without a network interstitial_ and banner_ stay null, so banner calls do nothing and
    // ShowAdInter goes straight to its caller's action.
    if (!n) {
        engine::Log::Error("SecondNetworkAdsManager has no ad network; no banner or fallback ad is shown");
        return;
    }

    interstitial_ = n->CreateFullScreenAd(AdFormat::Interstitial, interstitialUnitId);
    AdUnitEvents& ie = interstitial_->events;
    ie.loaded = [this] { interstitialRetryAttempt = 0; };
    ie.loadFailed = [this](const AdError& e) {
        engine::Log::Info("interstitial ad failed to load an ad with error : {0}", e.message);
        // Counted before the delay is worked out, so the first failure asks for the delay of
        // attempt 1. LoadInterstitialAd tests the purchase again, so the retries end once "no ads"
        // is bought.
        ++interstitialRetryAttempt;
        FrameWorkUtility::InRealSeconds(*this, RetryDelaySeconds(interstitialRetryAttempt), [this] { LoadInterstitialAd(); });
    };
    ie.hidden = [this] { OnInterstitialOver(); };
    ie.clicked = [this] { interstitialClicked_ = true; };
    // A failed display ends the same way as a closed ad, so the waiting action is not left behind.
    ie.displayFailed = [this](const AdError&) { OnInterstitialOver(); };

    ConsentGate::WhenOpen(*this, [this] {
        // The gate may open much later than Awake, so the network handle is looked up again.
        if (AdNetwork* net = network.Get()) {
            std::string name = net->NetworkName();
            net->Initialize("", "", [name] { engine::Log::Info("Ad adapter {0}: ready", name); });
        }
        LoadBannerAds();
        LoadInterstitialAd();
    });
}

void SecondNetworkAdsManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    // An action still waiting for its ad is dropped here, not run.
    actionFullAds.Reset();
}

// ---- banner -------------------------------------------------------------------------------

void SecondNetworkAdsManager::LoadBannerAds() {
    AdNetwork* n = network.Get();
    if (!n || !ConsentGate::Open(GetSceneObject().GetEngine()) || NoAds::Bought(GetSceneObject().GetEngine())) return;
    // The view is made once, and a retry only sends a new request on it. After DestroyBanner the
    // next call builds a fresh view with its handlers.
    if (!banner_) {
        DestroyBanner();
        banner_ = n->CreateBanner(bannerUnitId);
        isBannerShowing = false;
        // Handlers belong to the view: a later request on the same view adds none.
        AdUnitEvents& be = banner_->events;
        be.loaded = [this] { bannerRetryAttempt = 0; };
        be.loadFailed = [this](const AdError& e) {
            ++bannerRetryAttempt;
            engine::Log::Warning("Banner failed to load ({0}); retry {1}", e.message, bannerRetryAttempt);
            FrameWorkUtility::InRealSeconds(*this, RetryDelaySeconds(bannerRetryAttempt), [this] { LoadBannerAds(); });
        };
        be.opened = [this] {
            if (engine::SceneObject* view = banner_ ? banner_->View() : nullptr) {
                bannerWrapper = view;
                view->GetEngine().KeepAcrossLoads(*view);
            }
        };
        be.hidden = [this] { isBannerShowing = false; };
        be.revenuePaid = [this](const AdInfo& info) { OnBannerPaid(info); };
    }
    AdRequest request;
    request.extras["collapsible"] = "bottom";
    banner_->Load(request);
}

void SecondNetworkAdsManager::ShowBanner() {
    if (isDebug || isBannerShowing || NoAds::Bought(GetSceneObject().GetEngine())) return;
    if (!banner_) LoadBannerAds();
    // LoadBannerAds leaves no view when there is no network or the consent gate is closed.
    if (!banner_) return;
    isBannerShowing = true;
    banner_->Show();
}

void SecondNetworkAdsManager::HideBanner() {
    // Hiding keeps the loaded view, so the next ShowBanner needs no new request; DestroyBanner is
    // what gives it up.
    if (!isBannerShowing) return;
    isBannerShowing = false;
    if (banner_) banner_->Hide();
}

void SecondNetworkAdsManager::DestroyBanner() {
    banner_.reset();
    isBannerShowing = false;
}

void SecondNetworkAdsManager::OnBannerPaid(const AdInfo& info) {
    try {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, info.revenue);
        nlohmann::ordered_json p;
        p["ad_platform"] = kAdapterName;
        p["ad_source"] = info.networkName;
        p["ad_unit_name"] = info.adUnitId;
        p["ad_format"] = "BANNER";
        p["value"] = info.revenue;
        p["currency"] = "USD";
        if (AnalyticsManager* a = AnalyticsManager::Instance()) a->LogEvent("ad_impression_abi", p);
        nlohmann::ordered_json t;
        t["ad_platform"] = kAdapterName;
        t["ad_source"] = info.networkName;
        t["ad_unit_name"] = info.adUnitId;
        t["ad_format"] = "BANNER";
        t["placement"] = "";
        // to_chars writes no terminating zero, so the text ends at r.ptr. A revenue of 0.0125
        // becomes "0.0125", with a point in every locale.
        t["value"] = std::string(buf, r.ptr);
        t["currency"] = "USD";
        Attribution::TrackAdRevenue(info.networkName, kMediationType, info.revenue, "USD", t);
    } catch (const std::exception& e) {
        engine::Log::Error("The banner impression report failed: {0}", e.what());
    }
}

// ---- fallback interstitial ----------------------------------------------------------------

void SecondNetworkAdsManager::LoadInterstitialAd() {
    if (!interstitial_ || !ConsentGate::Open(GetSceneObject().GetEngine()) || NoAds::Bought(GetSceneObject().GetEngine()))
        return;
    AdRequest request;
    request.keywords.push_back(kKeyword);
    interstitial_->Load(request);
}

void SecondNetworkAdsManager::ShowAdInter(engine::OwnedAction action) {
    if (doneAdsInterval) AppOpenAdManager::ResumeFromAds = true;
    // An action already parked blocks a second ad, since overwriting actionFullAds would lose the
    // first caller's action.
    if (doneAdsInterval && interstitial_ && interstitial_->IsReady() && !actionFullAds &&
        !NoAds::Bought(GetSceneObject().GetEngine())) {
        // The state is set before Show, so a display failure reported from within it already finds
        // the action to finish with.
        doneAdsInterval = false;
        actionFullAds = std::move(action);
        interstitialClicked_ = false;
        interstitial_->Show("");
        return;
    }
    if (!interstitial_ || !interstitial_->IsReady()) engine::Log::Info("Interstitial ad is not ready yet.");
    // Nothing is shown, so the app is not inside a full-screen ad.
    AppOpenAdManager::ResumeFromAds = false;
    RunAction(action);
}

void SecondNetworkAdsManager::OnInterstitialOver() {
    // The exchange reads the click and clears it for the next ad: a clicked ad gives run = false,
    // an unclicked one true.
    const bool run = !std::exchange(interstitialClicked_, false);
    FinishInterstitial(*this, actionFullAds, doneAdsInterval, pause_, [this] { LoadInterstitialAd(); }, run);
}

void SecondNetworkAdsManager::SetAdsInterval() { RestartAdPause(*this, pause_, doneAdsInterval); }

}  // namespace propbox
