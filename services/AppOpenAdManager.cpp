/*
 * Takes one app-open ad through load, show and reload, and runs the caller's action when the ad is
 * over. Awake wires the ad's events and asks for the first load once the consent gate is open; a
 * close or a failed display starts the next load. Load results act at once, while display, close
 * and payment act through the dispatcher. actionFullAds holds the caller's action from the show
 * until RunPending takes it.
 */
#include "services/AppOpenAdManager.h"

#include "services/AdsManager.h"
#include "services/ConsentGate.h"
#include "services/NoAds.h"
#include "services/KeepFirstCopy.h"
#include "services/RemoteConfigControl.h"

namespace propbox {

void AppOpenAdManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
    AdNetwork* n = network.Get();
    if (!n) {
        engine::Log::Error("AppOpenAdManager has no ad network; no app-open ad is shown");
        return;
    }
    ad_ = n->CreateFullScreenAd(AdFormat::AppOpen, adUnitId);
    // Every handler continues through the main-thread dispatcher, on a later frame.
    auto later = [this](std::function<void(AppOpenAdManager&)> f) {
        // The handle is looked up when the task runs, so a manager destroyed in the meantime is
        // skipped.
        engine::Engine::Current().GetDispatcher().Enqueue([self = engine::Handle<AppOpenAdManager>(this), f] {
            if (AppOpenAdManager* m = self.Get()) f(*m);
        });
    };
    AdUnitEvents& e = ad_->events;
    e.loaded = [this] {
        loading_ = false;
        tierIndex = 1;
    };
    e.loadFailed = [this](const AdError& err) { OnLoadFailed(err); };
    e.hidden = [later] {
        later([](AppOpenAdManager& m) {
            // Cleared before LoadAd, which returns at once while isShowingAd is set.
            m.isShowingAd = false;
            m.lastShownAt_ = m.GetSceneObject().GetEngine().GetTime().unscaledTime;
            m.RunPending();
            m.LoadAd();
        });
    };
    e.displayFailed = [later](const AdError&) {
        later([](AppOpenAdManager& m) {
            m.isShowingAd = false;
            m.RunPending();
            m.LoadAd();
        });
    };
    e.displayed = [later] {
        later([](AppOpenAdManager& m) {
            m.isShowingAd = true;
            m.lastShownAt_ = m.GetSceneObject().GetEngine().GetTime().unscaledTime;
        });
    };
    e.impression = [] { engine::Log::Info("App-open ad impression recorded"); };
    e.revenuePaid = [later](const AdInfo& info) {
        later([info](AppOpenAdManager& m) {
            m.RunPending();
            engine::Log::Info("App-open ad paid {0} {1}", "USD", info.revenue);
        });
    };
    ConsentGate::WhenOpen(*this, [this] { LoadAd(); });
}

void AppOpenAdManager::OnDestroy() {
    // The static fields belong to the kept copy; a duplicate going away must not clear them.
    if (instance.Get() != this) return;
    instance.Reset();
    actionFullAds.Reset();
    ResumeFromAds = false;
}

bool AppOpenAdManager::IsAdAvailable() const { return ad_ && ad_->IsReady(); }

void AppOpenAdManager::LoadAd() {
    engine::Engine& e = GetSceneObject().GetEngine();
    if (!ad_ || IsAdAvailable() || loading_ || isShowingAd || !ConsentGate::Open(e) || NoAds::Bought(e)) return;
    loading_ = true;
    ad_->Load();
}

void AppOpenAdManager::OnLoadFailed(const AdError& e) {
    loading_ = false;
    engine::Log::Info("======Failed to load the ad. (reason: {0})", e.message);
    // Starting from 1, the first two failures give 2 and 3 and load again; the third gives 4,
    // which ends the series and resets the count to 1.
    ++tierIndex;
    if (tierIndex <= 3) {
        LoadAd();
    } else {
        tierIndex = 1;
    }
}

void AppOpenAdManager::RunPending() {
    // The slot is emptied before the action runs, so the action can itself ask for another ad, and
    // a later event finds nothing to repeat.
    engine::OwnedAction done = std::exchange(actionFullAds, engine::OwnedAction{});
    RunAction(done);
}

void AppOpenAdManager::ShowAdIfAvailable(engine::OwnedAction actionDone) {
    RemoteConfigControl* rc = RemoteConfigControl::Instance();
    int appOpenAds = rc ? rc->appOpenAds : 1;
    // A filled actionFullAds means a show is under way, even before isShowingAd is set; going on
    // would overwrite the waiting action.
    if (!isDebug && appOpenAds != 0 && IsAdAvailable() && !isShowingAd && !actionFullAds &&
        !NoAds::Bought(GetSceneObject().GetEngine())) {
        actionFullAds = std::move(actionDone);
        ad_->Show("");
        return;
    }
    if (appOpenAds == 0 && rc) rc->isStart = false;
    RunAction(actionDone);
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (ConfigResumeApp && !ResumeFromAds && !isStart) ShowAdIfAvailable(engine::OwnedAction(*this, [] {}));
}

}  // namespace propbox
