// ServiceSettings.h — account values and tunables of the outside services (ad accounts, the
// house-ad network, consent, remote configuration, the store page), read from services.json:
// the copy shipped in assets/config, then the one in the data folder, key by key. A bad value
// is one line naming the file and key, and the earlier value stays; an unknown key is one
// warning.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "services/PurchaseStore.h"

namespace propbox {

class CatalogueReader;

// How the local house-ad network behaves; the defaults always fill after half a second.
struct HouseAdSettings {
    double fillRate = 1.0;              // chance that a load fills (else "No fill")
    double loadSeconds = 0.5;           // latency of every load
    double failureRate = 0.0;           // chance that a filled ad fails to display
    double revenue = 0.002;             // USD reported by every paid impression
    double interstitialCloseDelay = 3;  // seconds before the interstitial's close control appears
    double rewardedSeconds = 5;         // countdown of a rewarded ad
};

// How the desktop's stand-in store behaves: the defaults sell "no ads" after a second.
struct PurchaseSettings {
    std::string removeAdsProduct = "remove_ads";
    std::string priceText = "$1.99";
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;   // "purchased", "failed", "cancelled", "pending"
    double seconds = 1.0;                                   // the store's answer takes this long
    std::string failureMessage = "the store could not be reached";
};

// When the app holds interstitials back, so that a player meets few full-screen ads.
struct AdPacing {
    double quietAfterStartSeconds = 60;     // none this soon after the app starts
    double quietAfterAppOpenSeconds = 60;   // nor this soon after an app-open ad
    double leastStaySeconds = 20;           // a page's back shows one only after this long on it, or a main action
};

struct ServiceSettings {
    // Mediation account (interstitial and rewarded). The key is never logged.
    std::string sdkKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::string mrecUnitId;
    // Second network (banner, fallback interstitial, app-open ad).
    std::string secondInterstitialUnitId;
    std::string secondBannerUnitId;
    std::string appOpenUnitId;

    AdPacing pacing;
    HouseAdSettings houseAds;
    PurchaseSettings purchases;

    bool consentRequired = true;        // ask until the user has answered

    // Remote configuration: an http(s) address, or a JSON file (relative to the folder of the
    // settings file that names it, and read only from that folder or the data folder).
    std::string remoteConfigSource;
    std::string remoteConfigFolder;     // the folder of the settings file that named the source
    double remoteConfigTimeout = 5;

    std::string applicationId = "com.propbox.toyprops";
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=";

    // The built-in values, then assets/config/services.json, then DATA/services.json.
    static ServiceSettings Load(const std::string& assetsConfigFolder, const std::string& dataFolder);
    // Applies the known keys of `j` over `into`; every bad value is reported with `path`.
    static void Apply(const nlohmann::json& j, const std::string& path, ServiceSettings& into);
    static void Read(CatalogueReader& file, const std::string& path, ServiceSettings& into);

    // The settings in force (read once at start-up by the services' builder).
    static const ServiceSettings& Current();
    static void SetCurrent(const ServiceSettings& s);

    // The store page of the app; empty when the address or the id is unsafe (reported).
    std::string StorePageAddress() const;
};

}  // namespace propbox
