#include "services/RemoteConfigControl.h"

#include "services/KeepFirstCopy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CheckedNumber.h"

namespace propbox {

namespace {
struct Key { const char* name; int32_t fallback, lo, hi; };
// The defaults and ranges of the eight settings. A value outside its range (a loading bar of
// decades, no pause between interstitials) is never taken, from a fetch or from the cache.
constexpr Key kKeys[] = {{"appOpenAds", 1, 0, 1},           {"appOpenAds_ios", 1, 0, 1},
                         {"time_load_startapp", 6, 0, 15},  {"ads_interval", 90, 10, 600},
                         {"ads_interval_android", 90, 10, 600}, {"ads_interval_hint", 25, 10, 600},
                         {"android_mrec_on", 1, 0, 1},      {"android_banner_on", 1, 0, 1}};

const Key& KeyOf(const std::string& name) {
    for (const Key& k : kKeys)
        if (name == k.name) return k;
    return kKeys[0];
}

// `value` when it lies in the key's range; otherwise the default, with one line naming the
// source, the key and the value.
int32_t InRange(const Key& k, double value, const std::string& source) {
    if (auto n = engine::CheckedNumber<int32_t>(std::trunc(value)); n && *n >= k.lo && *n <= k.hi) return *n;
    engine::Log::Error("{0}; the default {1} is used",
                       engine::DescribeFault(source, "", k.name, engine::Format("a whole number from {0} to {1}", k.lo, k.hi),
                                             engine::DescribeNumber(value)),
                       k.fallback);
    return k.fallback;
}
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
    return rc ? std::max(0, rc->ads_interval_android) : 90;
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
    for (const Key& k : kKeys) {
        if (!prefs.HasKey(k.name)) {
            *Field(k.name) = k.fallback;
            continue;
        }
        const int32_t cached = prefs.GetInt(k.name, k.fallback);
        *Field(k.name) = InRange(k, cached, prefs.Path());
        // A bad cached value is replaced by the default, so it is reported once, not at every load.
        if (*Field(k.name) != cached) prefs.SetInt(k.name, *Field(k.name));
    }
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
    // Truncated toward zero, then held to the key's range.
    for (const char* key : kApplyOrder) *Field(key) = InRange(KeyOf(key), service_->GetDouble(key), "Remote configuration");
    SaveData();
    isDataFetched = true;
}

}  // namespace propbox
