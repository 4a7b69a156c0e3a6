/*
 * Decides whether an ad may be shown and sees that the caller's continuation is dealt with
 * afterwards. Awake waits for consent before StartSdk; once the network answers, OnSdkInitialized
 * creates both ad units and wires their callbacks, which drive reloading, rewards and revenue
 * reports. ShowAdUnit and ShowRewardVideo park the continuation in a static slot and show the ad;
 * the unit's later callbacks empty that slot. The doneAdsInterval flag carries the pause between
 * interstitials, and a received reward restarts that pause too.
 */
#include "services/AdsManager.h"

#include <charconv>

#include "core/FrameWorkUtility.h"
#include "engine/devices/Devices.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/Attribution.h"
#include "services/ConsentGate.h"
#include "services/KeepFirstCopy.h"
#include "services/NoAds.h"
#include "services/PopupInternetConnection.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"
#include "services/ServiceRoutines.h"
#include "ui/LocalizedText.h"
#include "ui/ScreenBase.h"

namespace propbox {

// An empty function is accepted and does nothing. Exceptions derived from std::exception are
// logged here; a thrown object of another type still escapes.
void RunAction(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error("[Exception]{0}", e.what());
    }
}

void RunAction(const engine::OwnedAction& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error("[Exception]{0}", e.what());
    }
}

namespace {
// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, whatever the locale: 0.0125 becomes "0.0125". The buffer is ample for that form.
std::string NumberText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// Changes a leading ASCII capital only, so "PropboxMediation" becomes "propboxMediation"; empty
// text is returned as it came.
std::string LowerFirst(std::string s) {
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = char(s[0] - 'A' + 'a');
    return s;
}
}  // namespace

void AdsManager::Awake() {
    // A further copy stops here, so it neither sets a start time nor starts the network.
    if (!KeepFirstCopy(*this, instance)) return;
    startedAt_ = GetSceneObject().GetEngine().GetTime().unscaledTime;
    ConsentGate::WhenOpen(*this, [this] { StartSdk(); });
}

void AdsManager::OnDestroy() {
    // The slots are static and belong to the registered copy. A duplicate being destroyed must not
    // drop the continuations that copy is waiting to run.
    if (instance.Get() != this) return;
    instance.Reset();
    actionRewarded.Reset();
    actionFullAds.Reset();
}

bool AdsManager::IsDone() const { return doneThisLaunch_; }

bool AdsManager::StayedLongEnough(double pageShownAt) const {
    const double now = GetSceneObject().GetEngine().GetTime().unscaledTime;
    // With a least stay of 5 seconds, a page shown at 100 and left at 103 qualifies if the last
    // main action was at 101, but not if it was at 90, since 3 is less than 5. The starting value
    // of -1e18 means that no action has happened yet.
    return lastMainAction_ >= pageShownAt || now - pageShownAt >= pacing.leastStaySeconds;
}

bool AdsManager::LeavesTooSoon(const engine::OwnedAction& leaving, const std::string& position) const {
    // Other positions are not subject to the stay rule. Nor is a request whose owner is not a
    // component or has no ScreenBase above it: the page is then null and the answer is false.
    if (!position.starts_with("back") && position != "Home") return false;
    const auto* asker = dynamic_cast<const engine::Component*>(leaving.Owner());
    const ScreenBase* page = asker ? asker->GetSceneObject().GetComponentInParent<ScreenBase>() : nullptr;
    return page && !StayedLongEnough(page->shownAt);
}

bool AdsManager::InQuietTime() const {
    const double now = GetSceneObject().GetEngine().GetTime().unscaledTime;
    // Time runs from this manager's Awake, in unscaled seconds, so pausing the game does not
    // stretch it. The comparison is strict: at exactly the limit the quiet time is over.
    if (now - startedAt_ < pacing.quietAfterStartSeconds) return true;
    const AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
    return appOpen && now - appOpen->LastShownAt() < pacing.quietAfterAppOpenSeconds;
}
bool AdsManager::IsNoAds() const { return NoAds::Bought(GetSceneObject().GetEngine()); }
bool AdsManager::CheckInternet() const { return engine::Devices::GetNetwork().Reachable(); }

void AdsManager::SetDone() {
    doneThisLaunch_ = true;
    lastMainAction_ = GetSceneObject().GetEngine().GetTime().unscaledTime;
    // Kept in the preferences too, for what reads the first action from there.
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    // SetDone may be called for each main action, so the preferences are saved only when the value
    // changes. IsDone reads the in-memory flag, which means a value stored by an earlier launch
    // does not let interstitials through.
    if (prefs.GetInt("done_ads", 0) != 1) {
        prefs.SetInt("done_ads", 1);
        prefs.Save();
    }
}

void AdsManager::ShowMessage(const std::string& msg) { engine::Devices::GetToast().Show(msg, 2.0f); }

// ---- start-up and loading ---------------------------------------------------------------

void AdsManager::StartSdk() {
    AdNetwork* n = network.Get();
    if (!n) {
        engine::Log::Error("AdsManager has no ad network; no ad is shown");
        return;
    }
    // Stays set until the network answers, which keeps TryInitAndRequestAd from starting it a
    // second time meanwhile. The callback goes through a handle because this manager may be gone
    // by then.
    starting_ = true;
    engine::Handle<AdsManager> self(this);
    n->Initialize(sdkKey, Attribution::DeviceId(), [self] {
        if (AdsManager* a = self.Get()) a->OnSdkInitialized();
    });
}

void AdsManager::OnSdkInitialized() {
    AdNetwork* n = network.Get();
    // A repeated completion is ignored; it would otherwise replace ad units that may be loading or
    // on screen.
    if (!n || initialized_) return;
    initialized_ = true;
    starting_ = false;

    interstitial_ = n->CreateFullScreenAd(AdFormat::Interstitial, interstitialAdUnitId);
    AdUnitEvents& ie = interstitial_->events;
    // A successful load resets the count, so the next failure starts the back-off again from
    // attempt 1.
    ie.loaded = [this] { interstitialRetryAttempt = 0; };
    ie.loadFailed = [this](const AdError& e) {
        ++interstitialRetryAttempt;
        engine::Log::Warning("Interstitial failed to load ({0}); retry {1}", e.message, interstitialRetryAttempt);
        FrameWorkUtility::InRealSeconds(*this, RetryDelaySeconds(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    };
    ie.displayed = [] { Attribution::TrackEvent("af_inters_displayed"); };
    ie.clicked = [this] { interstitialClicked_ = true; };
    // A failed display ends the same way as a closed ad, so the page that asked is not left
    // waiting.
    ie.displayFailed = [this](const AdError&) { OnInterstitialOver(); };
    ie.hidden = [this] { OnInterstitialOver(); };
    ie.revenuePaid = [this](const AdInfo& info) { ReportImpression(info); };
    interstitial_->Load();

    rewarded_ = n->CreateFullScreenAd(AdFormat::Rewarded, rewardedAdUnitId);
    AdUnitEvents& re = rewarded_->events;
    re.loaded = [this] { rewardedRetryAttempt = 0; };
    re.loadFailed = [this](const AdError& e) {
        ++rewardedRetryAttempt;
        engine::Log::Warning("Rewarded ad failed to load ({0}); retry {1}", e.message, rewardedRetryAttempt);
        FrameWorkUtility::InRealSeconds(*this, RetryDelaySeconds(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    };
    // The next video is requested half a second after this one appears. OnRewardedOver asks again,
    // which is harmless because LoadRewardedAd skips a unit that is ready.
    re.displayed = [this] {
        Attribution::TrackEvent("af_rewarded_displayed");
        FrameWorkUtility::InRealSeconds(*this, 0.5f, [this] { LoadRewardedAd(); });
    };
    re.displayFailed = [this](const AdError&) { OnRewardedOver(); };
    re.hidden = [this] { OnRewardedOver(); };
    re.rewardReceived = [this] { OnRewardReceived(); };
    // A rewarded ad's call to action takes the user elsewhere: no reward waits for them here.
    re.clicked = [] { actionRewarded.Reset(); };
    re.revenuePaid = [this](const AdInfo& info) { ReportImpression(info); };
    FrameWorkUtility::InRealSeconds(*this, 0.3f, [this] { LoadRewardedAd(); });
}

void AdsManager::LoadInterstitial() {
    // Returning without a new timer also ends a running chain of retries once ads have been bought
    // off.
    if (IsNoAds()) return;   // bought off: none is ever shown
    // Before the network is up, the request reschedules itself with the back-off delay. Past this
    // test interstitial_ is set, since OnSdkInitialized creates it in the same call that sets
    // initialized_.
    if (!initialized_) {
        ++interstitialRetryAttempt;
        FrameWorkUtility::InRealSeconds(*this, RetryDelaySeconds(interstitialRetryAttempt), [this] { LoadInterstitial(); });
        return;
    }
    if (interstitial_->IsReady()) return;
    interstitial_->Load();
}

void AdsManager::LoadRewardedAd() {
    // Buying off ads does not stop rewarded videos. A call made too early is simply dropped, as
    // OnSdkInitialized schedules the first load itself.
    if (initialized_ && !rewarded_->IsReady()) rewarded_->Load();
}

void AdsManager::TryInitAndRequestAd() {
    // This covers a launch where the start has not happened yet. The consent gate is checked here
    // too, so this path cannot start the network ahead of consent.
    if (!initialized_ && !starting_ && CheckInternet() && ConsentGate::Open(GetSceneObject().GetEngine())) StartSdk();
    LoadRewardedAd();
    LoadInterstitial();
}

// ---- interstitials ------------------------------------------------------------------------

void AdsManager::ShowAdUnit(engine::OwnedAction actionDone, const std::string& position,
                            std::function<void()> hasAd, bool ignore_ads_interval) {
    forceAdsPosition = position;
    // Set before the checks; the early exits that run actionDone themselves put it back to false
    // first, while showing an ad or handing over to the second network leaves it set.
    AppOpenAdManager::ResumeFromAds = true;
    // These conditions hold even when ignore_ads_interval is true; that argument skips only the
    // pause test that follows.
    if (isDebug || !IsDone() || IsNoAds() || InQuietTime() || LeavesTooSoon(actionDone, position)) {
        AppOpenAdManager::ResumeFromAds = false;
        engine::Log::Debug("check_noads_{0}", IsNoAds());
        RunAction(actionDone);
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        AppOpenAdManager::ResumeFromAds = false;
        RunAction(actionDone);
        return;
    }
    Attribution::TrackEvent("af_inters_logicgame");
    // A filled actionFullAds means an interstitial is still waiting to finish. That case must be
    // split off first, because otherwise a second ad could be requested over the one on screen; a
    // unit that is merely not ready goes to the second network.
    if (!interstitial_ || !interstitial_->IsReady() || actionFullAds) {
        // An interstitial already on screen keeps its own completion; this one goes on at once.
        if (actionFullAds) {
            AppOpenAdManager::ResumeFromAds = false;
            RunAction(actionDone);
            return;
        }
        if (SecondNetworkAdsManager* second = SecondNetworkAdsManager::Instance()) {
            second->ShowAdInter(std::move(actionDone));
        } else {
            AppOpenAdManager::ResumeFromAds = false;
            RunAction(actionDone);
        }
        return;
    }
    Attribution::TrackEvent("af_inters_successfullyloaded");
    // All state is in place before Show, since the callbacks that end the ad depend on it.
    // Clearing the click flag keeps a click on an earlier ad from cancelling this continuation,
    // and hasAd runs on this path alone.
    doneAdsInterval = false;
    actionFullAds = std::move(actionDone);
    interstitialClicked_ = false;
    isAdsShowing = true;
    RunAction(hasAd);
    interstitial_->Show(position);
}

void AdsManager::OnInterstitialOver() {
    // The exchange reads the flag and clears it for the next ad. After a click run is false, so
    // the page's continuation does not compete with the ad's destination.
    const bool run = !std::exchange(interstitialClicked_, false);
    FinishInterstitial(*this, actionFullAds, doneAdsInterval, pause_, [this] { LoadInterstitial(); }, run);
}

void AdsManager::SetAdsInterval() { RestartAdPause(*this, pause_, doneAdsInterval); }

void AdsManager::CheckResetAdsInterval() {
    // Both kinds of ad set this flag when shown. Clearing it here means a second call does not
    // restart the pause.
    if (!isAdsShowing) return;
    isAdsShowing = false;
    SetAdsInterval();
}

// ---- rewarded videos ----------------------------------------------------------------------

void AdsManager::ShowRewardVideo(engine::OwnedAction actionDone, const std::string& position) {
    if (isDebug) {
        RunAction(actionDone);
        return;
    }
    AppOpenAdManager::ResumeFromAds = true;
    rewardAdsPosition = position;
    Attribution::TrackEvent("af_rewarded_logicgame");
    if (rewarded_ && rewarded_->IsReady()) {
        Attribution::TrackEvent("af_rewarded_successfullyloaded");
        // The continuation is stored only when a video is ready. On the path below it is discarded
        // unrun, and the user sees a message instead.
        actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        rewarded_->Show(position);
        return;
    }
    AppOpenAdManager::ResumeFromAds = false;
    ShowMessage(LocalizedText::Get("toast_ads_not_ready"));
    if (!CheckInternet()) {
        ShowMessage(LocalizedText::Get("toast_no_internet"));
        PopupInternetConnection::NeedNetwork();
    }
}

void AdsManager::OnRewardReceived() {
    // Emptying the slot now protects an earned reward: if the ad closes during the short wait,
    // OnRewardedOver resets an already empty slot. A second reward callback finds nothing to
    // grant.
    if (actionRewarded) StartRoutine(GrantReward(std::exchange(actionRewarded, engine::OwnedAction{})));
    // The pause starts over so that an interstitial does not follow straight after a video.
    doneAdsInterval = false;
    SetAdsInterval();
}

// The action is taken by value so that it lives in the coroutine's frame across the wait; a
// reference to the caller's temporary would dangle.
engine::Routine AdsManager::GrantReward(engine::OwnedAction action) {
    co_await engine::WaitRealSeconds(waitRewarded);
    RunAction(action);
}

void AdsManager::OnRewardedOver() {
    // Closed before the reward (or never shown): the reward is not granted, now or later.
    actionRewarded.Reset();
    FrameWorkUtility::InRealSeconds(*this, 0.5f, [this] { LoadRewardedAd(); });
    AppOpenAdManager::ResumeFromAds = false;
}

// ---- impressions --------------------------------------------------------------------------

void AdsManager::ReportImpression(const AdInfo& info) {
    // A failure while building or sending the report is logged here and does not reach the ad
    // callback. Without an AnalyticsManager the attribution report is still sent.
    try {
        nlohmann::ordered_json p;
        p["ad_platform"] = kAdPlatform;
        p["ad_source"] = info.networkName;
        p["ad_unit_name"] = info.adUnitId;
        p["ad_format"] = info.format;
        p["value"] = info.revenue;
        p["currency"] = "USD";
        if (AnalyticsManager* a = AnalyticsManager::Instance()) {
            a->LogEvent("ad_impression", p);
            a->LogEvent("ad_impression_abi", p);
        }
        nlohmann::ordered_json r;
        r["ad_platform"] = LowerFirst(kAdPlatform);
        r["ad_source"] = info.networkName;
        r["ad_unit_name"] = info.adUnitId;
        r["ad_format"] = info.format;
        r["placement"] = info.placement;
        // Attribution receives the revenue as text in this field, while the analytics event above
        // carries it as a number.
        r["value"] = NumberText(info.revenue);
        r["currency"] = "USD";
        Attribution::TrackAdRevenue(info.networkName, kMediationType, info.revenue, "USD", r);
    } catch (const std::exception& e) {
        engine::Log::Error("The ad impression report failed: {0}", e.what());
    }
}

}  // namespace propbox
