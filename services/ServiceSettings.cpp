/*
 * Lays JSON files over built-in defaults to make one settings object. Load starts from a default
 * object and passes it through Read, first for the shipped folder and then for the data folder;
 * each read offers the value held so far as its fallback, so the later file wins key by key. The
 * result comes into force only through SetCurrent, which copies it into a single process-wide
 * slot; before that, Current gives the defaults. StorePageAddress tests its parts again, since the
 * fields are public and can be set without Read.
 */
#include "services/ServiceSettings.h"

#include <cmath>
#include <filesystem>

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"

namespace propbox {

namespace {
namespace fs = std::filesystem;

// A local static is built on first use, so it does not depend on the initialization order of other
// globals. References handed out by Current stay valid and show the new values after SetCurrent.
ServiceSettings& Slot() {
    static ServiceSettings current;
    return current;
}

const char* OutcomeName(PurchaseOutcome o) {
    switch (o) {
        case PurchaseOutcome::Purchased: return "purchased";
        case PurchaseOutcome::Failed: return "failed";
        case PurchaseOutcome::Cancelled: return "cancelled";
        case PurchaseOutcome::Pending: return "pending";
    }
    // Reached only by a value that matches no case; the name returned is still one that Read
    // accepts.
    return "purchased";
}

bool IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

bool IsSafeApplicationId(const std::string& id) {
    if (id.empty() || id.size() > 200) return false;
    // The bytes are taken as unsigned because isalnum is undefined for negative values, which a
    // plain char can hold.
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '.' || c == '_')) return false;
    return true;
}
}  // namespace

void ServiceSettings::Apply(const nlohmann::json& j, const std::string& path, ServiceSettings& s) {
    CatalogueReader file(j, CatalogueReader::ShownPath(path));
    Read(file, path, s);
}

void ServiceSettings::Read(CatalogueReader& file, const std::string& path, ServiceSettings& s) {
    CatalogueEntry& root = file.Root();
    if (auto ads = root.Section("ads")) {
        s.sdkKey = ads->Text("sdkKey", s.sdkKey, true);
        s.interstitialUnitId = ads->Text("interstitialUnitId", s.interstitialUnitId);
        s.rewardedUnitId = ads->Text("rewardedUnitId", s.rewardedUnitId);
        s.bannerUnitId = ads->Text("bannerUnitId", s.bannerUnitId);
        s.mrecUnitId = ads->Text("mrecUnitId", s.mrecUnitId);
        AdPacing& p = s.pacing;
        p.quietAfterStartSeconds = ads->Number("quietAfterStartSeconds", 0.0, 3600.0, p.quietAfterStartSeconds);
        p.quietAfterAppOpenSeconds = ads->Number("quietAfterAppOpenSeconds", 0.0, 3600.0, p.quietAfterAppOpenSeconds);
        p.leastStaySeconds = ads->Number("leastStaySeconds", 0.0, 3600.0, p.leastStaySeconds);
    }
    if (auto second = root.Section("secondNetwork")) {
        s.secondInterstitialUnitId = second->Text("interstitialUnitId", s.secondInterstitialUnitId);
        s.secondBannerUnitId = second->Text("bannerUnitId", s.secondBannerUnitId);
        s.appOpenUnitId = second->Text("appOpenUnitId", s.appOpenUnitId);
    }
    if (auto house = root.Section("houseAds")) {
        HouseAdSettings& h = s.houseAds;
        h.fillRate = house->Number("fillRate", 0.0, 1.0, h.fillRate);
        h.loadSeconds = house->Number("loadSeconds", 0.0, 120.0, h.loadSeconds);
        h.failureRate = house->Number("failureRate", 0.0, 1.0, h.failureRate);
        h.revenue = house->Number("revenue", 0.0, 10.0, h.revenue);
        h.interstitialCloseDelay = house->Number("interstitialCloseDelay", 0.0, 60.0, h.interstitialCloseDelay);
        h.rewardedSeconds = house->Number("rewardedSeconds", 0.0, 120.0, h.rewardedSeconds);
    }
    if (auto store = root.Section("purchases")) {
        PurchaseSettings& ps = s.purchases;
        ps.removeAdsProduct = store->Text("removeAdsProduct", ps.removeAdsProduct);
        ps.priceText = store->Text("priceText", ps.priceText);
        // The current outcome is turned into its name to serve as the fallback, so a missing key
        // selects the same outcome again. An unknown name is reported and leaves `ps.outcome` as
        // it was.
        const std::string outcome = store->Text("outcome", OutcomeName(ps.outcome));
        if (outcome == "purchased") ps.outcome = PurchaseOutcome::Purchased;
        else if (outcome == "failed") ps.outcome = PurchaseOutcome::Failed;
        else if (outcome == "cancelled") ps.outcome = PurchaseOutcome::Cancelled;
        else if (outcome == "pending") ps.outcome = PurchaseOutcome::Pending;
        else store->Bad("outcome", "\"purchased\", \"failed\", \"cancelled\" or \"pending\"", engine::DescribeJson(OutcomeName(ps.outcome)));
        ps.seconds = store->Number("seconds", 0.0, 60.0, ps.seconds);
        ps.failureMessage = store->Text("failureMessage", ps.failureMessage);
    }
    if (auto consent = root.Section("consent")) s.consentRequired = consent->Flag("required", s.consentRequired);
    if (auto rc = root.Section("remoteConfig")) {
        std::string source = rc->Text("source", s.remoteConfigSource);
        // A file without the key gets the earlier source back, and must not move the folder. If
        // assets/config/services.json names "remote.json", the source becomes
        // "assets/config/remote.json"; a later data file that is silent about it leaves both the
        // source and its folder alone.
        if (source != s.remoteConfigSource) {
            // A file source is relative to the settings file that names it, and only read
            // from that folder or the data folder (checked where it is read).
            if (!source.empty() && !IsHttp(source) && fs::path(source).is_relative())
                source = (fs::path(path).parent_path() / source).lexically_normal().string();
            s.remoteConfigSource = source;
            s.remoteConfigFolder = fs::path(path).parent_path().string();
        }
        s.remoteConfigTimeout = rc->Number("timeoutSeconds", 0.1, 60.0, s.remoteConfigTimeout);
    }
    if (auto rating = root.Section("rating")) {
        std::string id = rating->Text("applicationId", s.applicationId);
        // The id is read into a local and stored only after the check, so a refused one leaves the
        // earlier id in place.
        if (IsSafeApplicationId(id)) s.applicationId = id;
        else rating->Bad("applicationId", "letters, digits, '.' and '_'", engine::DescribeJson(s.applicationId));
        s.storePageUrl = rating->Text("storePageUrl", s.storePageUrl);
    }
    file.Finish();
}

ServiceSettings ServiceSettings::Load(const std::string& assetsConfigFolder, const std::string& dataFolder) {
    ServiceSettings s;
    for (const std::string& folder : {assetsConfigFolder, dataFolder}) {
        // An empty folder would otherwise give "/services.json", a file at the root of the disk.
        if (folder.empty()) continue;
        std::string path = folder + "/services.json";
        std::error_code ec;
        // With the error code, a path that cannot be queried counts as absent instead of throwing.
        if (!fs::exists(path, ec)) continue;
        // A bad file is reported with its path and left in place for the user to mend.
        CatalogueReader file = CatalogueReader::Open(path);
        if (file.Ok()) Read(file, path, s);
    }
    return s;
}

const ServiceSettings& ServiceSettings::Current() { return Slot(); }
void ServiceSettings::SetCurrent(const ServiceSettings& s) { Slot() = s; }

std::string ServiceSettings::StorePageAddress() const {
    std::string url = storePageUrl + applicationId;
    // The id is checked before it can reach a link, and the joined address is limited to 2048
    // bytes.
    if (!IsSafeApplicationId(applicationId) || !IsHttp(storePageUrl) || url.size() > 2048) {
        engine::Log::Error("The store page address is not a safe http(s) address; it is not opened");
        return {};
    }
    // Spaces and control characters give the empty result. Taken as unsigned, bytes from 0x80 up
    // do not count as below 0x21 on platforms where char is signed.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return {};
    return url;
}

}  // namespace propbox
