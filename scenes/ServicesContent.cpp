/*
 * Builds the long-lived service managers and copies the loaded settings into them. BuildServices
 * makes sure the locale tables are there, stops if an AdsManager already exists, then loads and
 * checks the settings and creates the managers inside one engine batch. The three ad fronts share
 * a single network object and the same debug switch. Launch flags take precedence over the
 * settings for the remote configuration source, and can replace the way reminders are shown.
 */
#include "scenes/ServicesContent.h"

#include "data/AssetFiles.h"
#include "engine/core/Engine.h"
#include "engine/devices/Localization.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/CloudServicesManager.h"
#include "services/DesktopNotifications.h"
#include "services/GDPRManager.h"
#include "services/HouseAdNetwork.h"
#include "services/JsonRemoteConfig.h"
#include "services/LocalPurchaseStore.h"
#include "services/LocalConsent.h"
#include "services/NotificationManager.h"
#include "services/Purchases.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"
#include "services/ServiceSettings.h"
#include "services/SocialMgr.h"
#include "shell/Languages.h"

namespace scenes {

using namespace propbox;

namespace {
// Upper-case digits are refused as well: "00ff" passes with length 4, "00FF" does not.
bool IsHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Unit identifiers of an unexpected form are reported; the network is asked with them anyway.
void CheckAccount(const ServiceSettings& s) {
    if (s.sdkKey.size() != 86) engine::Log::Warning("Settings: ads.sdkKey should be 86 characters long");
    for (auto [name, id] : {std::pair{"ads.interstitialUnitId", &s.interstitialUnitId},
                            std::pair{"ads.rewardedUnitId", &s.rewardedUnitId}})
        if (!IsHex(*id, 16)) engine::Log::Warning("Settings: {0} should be 16 lower-case hexadecimal digits", name);
    // Only the length and the presence of a '/' are tested; where the slash stands is not.
    for (auto [name, id] : {std::pair{"secondNetwork.interstitialUnitId", &s.secondInterstitialUnitId},
                            std::pair{"secondNetwork.bannerUnitId", &s.secondBannerUnitId},
                            std::pair{"secondNetwork.appOpenUnitId", &s.appOpenUnitId}})
        if (id->size() != 38 || id->find('/') == std::string::npos)
            engine::Log::Warning("Settings: {0} should be 38 characters with a '/' before the unit number", name);
}

template <class T>
T& Manager(engine::Engine& e, const char* name) {
    return e.CreateObject(name).AddComponent<T>();
}
}  // namespace

void EnsureLocales() {
    // An empty locale list is the sign that nothing has been loaded, so callers may ask as often
    // as they like.
    if (engine::Localization::Locales().empty()) Languages::Load();
}

void BuildServices(engine::Engine& e, const AppFlags& flags, bool askConsent) {
    EnsureLocales();
    // The AdsManager stands for the whole set here. When it exists, the flags and askConsent of
    // this call have no effect.
    if (AdsManager::Instance()) return;   // built by an earlier scene of this launch

    ServiceSettings settings = ServiceSettings::Load(AssetFiles::Path("config"), e.DataFolder());
    // Made current before any manager is created, so code that reads the current settings while
    // the managers are being built finds this launch's values.
    ServiceSettings::SetCurrent(settings);
    CheckAccount(settings);

    // Managers are created and given their fields within the batch. AdsManager's Awake can lead to
    // StartSdk, which logs an error and gives up if the network handle is still null, so the
    // assignments below must not be moved out to a later point.
    e.BeginBatch();
    HouseAdNetwork& network = HouseAdNetwork::Ensure(e, settings.houseAds);

    Manager<AnalyticsManager>(e, "AnalyticsManager").consentRequired = settings.consentRequired;
    Manager<RemoteConfigControl>(e, "RemoteConfigControl");
    // A non-empty source in the flags wins; an empty one falls back to the settings. The folder
    // from the settings is listed before the engine's data folder.
    Manager<CloudServicesManager>(e, "CloudServicesManager").service =
        std::make_shared<JsonRemoteConfig>(e.GetDispatcher(),
                                           flags.remoteConfigSource.empty() ? settings.remoteConfigSource
                                                                            : flags.remoteConfigSource,
                                           settings.remoteConfigTimeout,
                                           std::vector<std::string>{settings.remoteConfigFolder, e.DataFolder()});
    // Without the question no GDPRManager exists, but consentRequired has still been passed to
    // analytics above.
    if (askConsent)
        Manager<GDPRManager>(e, "GDPRManager").provider = std::make_unique<LocalConsent>(e, settings.consentRequired);

    auto& ads = Manager<AdsManager>(e, "AdsManager");
    ads.network = &network;
    // With noAds set, AdsManager runs an interstitial's continuation at once and grants a rewarded
    // request without a video.
    ads.isDebug = flags.noAds;
    ads.sdkKey = settings.sdkKey;
    ads.interstitialAdUnitId = settings.interstitialUnitId;
    ads.rewardedAdUnitId = settings.rewardedUnitId;
    ads.pacing = settings.pacing;

    auto& second = Manager<SecondNetworkAdsManager>(e, "SecondNetworkAdsManager");
    second.network = &network;
    second.isDebug = flags.noAds;
    second.interstitialUnitId = settings.secondInterstitialUnitId;
    second.bannerUnitId = settings.secondBannerUnitId;

    auto& appOpen = Manager<AppOpenAdManager>(e, "AppOpenAdManager");
    appOpen.network = &network;
    appOpen.isDebug = flags.noAds;
    appOpen.adUnitId = settings.appOpenUnitId;

    Manager<SocialMgr>(e, "SocialMgr");

    // The store outlives scene loads, so that a purchase under way when a scene changes still
    // ends in the records.
    if (!Purchases::Instance()) {
        auto& purchases = Manager<Purchases>(e, "Purchases");
        // Because this object can outlive the other managers, it has its own existence test
        // instead of relying on the AdsManager test above.
        e.KeepAcrossLoads(purchases.GetSceneObject());
        purchases.removeAdsProduct = settings.purchases.removeAdsProduct;
        purchases.store = std::make_unique<LocalPurchaseStore>(purchases, settings.purchases);
    }

    auto& reminders = Manager<NotificationManager>(e, "NotificationManager");
    reminders.data = NotificationConfig::Load(AssetFiles::Path("config/notifications.json"));
    auto platform = std::make_unique<DesktopNotifications>(e.DataFolder(), flags.fromNotification, e.DataReadOnly());
    // The callback has to be set before the move below, which leaves platform null. Without one,
    // the platform's own way of showing a reminder stays in place.
    if (flags.showReminder) platform->show = flags.showReminder;
    reminders.manager = std::move(platform);
    e.EndBatch();
}

}  // namespace scenes
