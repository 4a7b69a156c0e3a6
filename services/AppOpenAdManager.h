// AppOpenAdManager.h — keeps one app-open ad loaded and shows it at the end of the loading
// scene and when the user comes back to the app, unless the return comes from one of the
// app's own full-screen ads or the loading scene has not finished.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/OwnedAction.h"
#include "services/AdNetwork.h"

namespace propbox {

class AppOpenAdManager : public engine::Component {
    PROPBOX_TYPE_NAME(AppOpenAdManager)
public:
    static inline engine::Handle<AppOpenAdManager> instance;
    static AppOpenAdManager* Instance() { return instance.Get(); }

    bool isShowingAd = false;
    int32_t tierIndex = 1;               // load attempt within one series of three
    static inline engine::OwnedAction actionFullAds;   // bound to the object that asked
    static inline bool ConfigResumeApp = true;
    static inline bool ResumeFromAds = false;   // inside one of the app's own full-screen ad flows
    bool isStart = true;                 // cleared when the loading scene has finished
    bool isDebug = false;                // never shows an ad

    // Authored: the network and the unit identifier.
    engine::Handle<AdNetwork> network;
    std::string adUnitId;

    void LoadAd();
    // Shows the ad if one is loaded and allowed; `actionDone` runs once: at once when nothing is
    // shown, else when the ad is paid, dismissed or fails, whichever comes first.
    // It is dropped unrun if its owner goes first.
    void ShowAdIfAvailable(engine::OwnedAction actionDone);
    bool IsAdAvailable() const;
    // Unscaled time the app-open ad was last on screen (its display or its close); far in the
    // past when it never showed.
    double LastShownAt() const { return lastShownAt_; }
    FullScreenAd* ad() const { return ad_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnLoadFailed(const AdError& e);
    void RunPending();
    std::unique_ptr<FullScreenAd> ad_;
    bool loading_ = false;
    double lastShownAt_ = -1e18;
};

}  // namespace propbox
