// RemoteConfigControl.h — the app's eight tunable numbers with their defaults, cached in the
// preferences store under their own names and refreshed by a fetch from the remote
// configuration service. Readers use `instance` and the fields at any time. Each value has a
// range (loading 0–15 s, intervals 10–600 s, switches 0 or 1); outside it the default holds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "services/RemoteConfigService.h"

namespace propbox {

class RemoteConfigControl : public engine::Component {
    PROPBOX_TYPE_NAME(RemoteConfigControl)
public:
    static inline engine::Handle<RemoteConfigControl> instance;
    static RemoteConfigControl* Instance() { return instance.Get(); }

    int32_t appOpenAds = 1;
    int32_t appOpenAds_ios = 1;
    int32_t time_load_startapp = 6;
    int32_t ads_interval = 90;
    int32_t ads_interval_android = 90;
    int32_t ads_interval_hint = 25;
    int32_t android_mrec_on = 1;
    int32_t android_banner_on = 1;

    std::function<void()> OnFetchDone;   // after every fetch completion
    bool isDataFetched = false;
    bool isCloudServicesInitialized = false;
    bool isStart = true;

    // Loads the cache, registers the defaults with `service`, then fetches.
    void InitializeCloudServices(std::shared_ptr<RemoteConfigService> service);
    void FetchDataAsync();
    void LoadData();
    void SaveData();

    // The ads pause in seconds, 25 when no holder exists.
    static int AdsIntervalSeconds();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFetchCompleted(FetchTaskOutcome outcome);
    void RefrectProperties();
    int32_t* Field(const std::string& key);
    std::shared_ptr<RemoteConfigService> service_;
};

}  // namespace propbox
