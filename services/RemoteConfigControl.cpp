#include "services/RemoteConfigControl.h"

#include "services/KeepFirstCopy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace propbox {

namespace {
struct Key { const char* name; int32_t fallback; };
// The defaults of the eight settings.
constexpr Key kKeys[] = {{"appOpenAds", 1},       {"appOpenAds_ios", 1},       {"time_load_startapp", 6},
                         {"ads_interval", 25},    {"ads_interval_android", 25}, {"ads_interval_hint", 25},
                         {"android_mrec_on", 1},  {"android_banner_on", 1}};
// The order in which the defaults are registered and the fetched values applied.
constexpr const char* kDefaultsOrder[] = {"appOpenAds", "appOpenAds_ios", "time_load_startapp", "ads_interval",
                                          "ads_interval_android", "android_mrec_on", "android_banner_on",
                                          "ads_interval_hint"};
constexpr const char* kApplyOrder[] = {"appOpenAds", "appOpenAds_ios", "time_load_startapp", "ads_interval",
                                       "ads_interval_android", "ads_interval_hint", "android_banner_on",
                                       "android_mrec_on"};
}  // namespace

void RemoteConfigControl::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
    // The last fetched values serve from the first frame, also when the service never starts.
    LoadData();
}

void RemoteConfigControl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

int RemoteConfigControl::AdsIntervalSeconds() {
    RemoteConfigControl* rc = instance.Get();
    return rc ? std::max(0, rc->ads_interval_android) : 25;
}

int32_t* RemoteConfigControl::Field(const std::string& key) {
    if (key == "appOpenAds") return &appOpenAds;
    if (key == "appOpenAds_ios") return &appOpenAds_ios;
    if (key == "time_load_startapp") return &time_load_startapp;
    if (key == "ads_interval") return &ads_interval;
    if (key == "ads_interval_android") return &ads_interval_android;
    if (key == "ads_interval_hint") return &ads_interval_hint;
    if (key == "android_mrec_on") return &android_mrec_on;
    if (key == "android_banner_on") return &android_banner_on;
    return nullptr;
}

void RemoteConfigControl::LoadData() {
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    for (const Key& k : kKeys) *Field(k.name) = prefs.GetInt(k.name, k.fallback);
}

void RemoteConfigControl::SaveData() {
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    for (const Key& k : kKeys) prefs.SetInt(k.name, *Field(k.name));
    prefs.Save();
}

void RemoteConfigControl::InitializeCloudServices(std::shared_ptr<RemoteConfigService> service) {
    if (!service) {
        engine::Log::Error("No remote configuration service is given; the cached values stay");
        return;
    }
    service_ = std::move(service);
    LoadData();
    std::vector<std::pair<std::string, double>> defaults;
    for (const char* key : kDefaultsOrder) defaults.emplace_back(key, double(*Field(key)));
    service_->SetDefaults(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    isCloudServicesInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    if (!service_) return;
    engine::Log::Info("Fetching data...");
    engine::Handle<RemoteConfigControl> self(this);
    service_->Fetch(0, [self](FetchTaskOutcome outcome) {
        if (RemoteConfigControl* rc = self.Get()) rc->OnFetchCompleted(outcome);
    });
}

void RemoteConfigControl::OnFetchCompleted(FetchTaskOutcome outcome) {
    switch (outcome) {
    case FetchTaskOutcome::Canceled: engine::Log::Info("Fetch canceled."); break;
    case FetchTaskOutcome::Faulted: engine::Log::Info("Fetch encountered an error."); break;
    case FetchTaskOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
    }
    FetchInfo info = service_->Info();
    switch (info.lastFetchStatus) {
    case LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    case LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            engine::Log::Info("Fetch throttled until {0}", info.throttledEndTime);
        else
            engine::Log::Info("Fetch failed for unknown reason");
        break;
    case LastFetchStatus::Success:
        service_->Activate();
        engine::Log::Info("Remote data loaded and ready (last fetch time {0}).", info.fetchTime);
        RefrectProperties();
        break;
    }
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    for (const char* key : kApplyOrder) {
        double v = service_->GetDouble(key);
        // Truncated toward zero; a value no 32-bit integer can hold keeps the current one.
        double t = std::trunc(v);
        if (!std::isfinite(t) || t < double(std::numeric_limits<int32_t>::min()) ||
            t > double(std::numeric_limits<int32_t>::max())) {
            engine::Log::Error("Remote setting {0} = {1} is not a 32-bit integer; {2} stays", key, v, *Field(key));
            continue;
        }
        *Field(key) = int32_t(t);
    }
    SaveData();
    isDataFetched = true;
}

}  // namespace propbox
