#include "services/ServiceSettings.h"

#include <cmath>
#include <filesystem>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"

namespace propbox {

namespace {
namespace fs = std::filesystem;

ServiceSettings& Slot() {
    static ServiceSettings current;
    return current;
}

bool IsHttp(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

// Reads one key of a section, reporting a value of the wrong kind or out of range.
class Reader {
public:
    Reader(const nlohmann::json& root, const std::string& path) : root_(root), path_(path) {}

    const nlohmann::json* Section(const char* name) const {
        auto it = root_.find(name);
        if (it == root_.end()) return nullptr;
        if (!it->is_object()) {
            engine::Log::Error("Settings file {0}: \"{1}\" must be an object; its defaults stay", path_, name);
            return nullptr;
        }
        return &*it;
    }
    void Text(const nlohmann::json* sec, const char* section, const char* key, std::string& out) const {
        const nlohmann::json* v = Find(sec, key);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().size() > 4096) {
            Bad(section, key, "a text of at most 4096 characters");
            return;
        }
        out = v->get<std::string>();
    }
    void Number(const nlohmann::json* sec, const char* section, const char* key, double lo, double hi, double& out) const {
        const nlohmann::json* v = Find(sec, key);
        if (!v) return;
        double d = v->is_number() ? v->get<double>() : NAN;
        if (!std::isfinite(d) || d < lo || d > hi) {
            Bad(section, key, engine::Format("a number from {0} to {1}", lo, hi));
            return;
        }
        out = d;
    }
    void Flag(const nlohmann::json* sec, const char* section, const char* key, bool& out) const {
        const nlohmann::json* v = Find(sec, key);
        if (!v) return;
        if (!v->is_boolean()) {
            Bad(section, key, "true or false");
            return;
        }
        out = v->get<bool>();
    }
    void Bad(const char* section, const char* key, const std::string& wanted) const {
        engine::Log::Error("Settings file {0}: \"{1}.{2}\" must be {3}; the previous value stays", path_, section, key, wanted);
    }

private:
    static const nlohmann::json* Find(const nlohmann::json* sec, const char* key) {
        if (!sec) return nullptr;
        auto it = sec->find(key);
        return it == sec->end() ? nullptr : &*it;
    }
    const nlohmann::json& root_;
    const std::string& path_;
};

bool IsSafeApplicationId(const std::string& id) {
    if (id.empty() || id.size() > 200) return false;
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '.' || c == '_')) return false;
    return true;
}
}  // namespace

void ServiceSettings::Apply(const nlohmann::json& j, const std::string& path, ServiceSettings& s) {
    if (!j.is_object()) {
        engine::Log::Error("Settings file {0} must hold a JSON object; its values are ignored", path);
        return;
    }
    Reader r(j, path);
    if (auto* ads = r.Section("ads")) {
        r.Text(ads, "ads", "sdkKey", s.sdkKey);
        r.Text(ads, "ads", "interstitialUnitId", s.interstitialUnitId);
        r.Text(ads, "ads", "rewardedUnitId", s.rewardedUnitId);
        r.Text(ads, "ads", "bannerUnitId", s.bannerUnitId);
        r.Text(ads, "ads", "mrecUnitId", s.mrecUnitId);
    }
    if (auto* second = r.Section("secondNetwork")) {
        r.Text(second, "secondNetwork", "interstitialUnitId", s.secondInterstitialUnitId);
        r.Text(second, "secondNetwork", "bannerUnitId", s.secondBannerUnitId);
        r.Text(second, "secondNetwork", "appOpenUnitId", s.appOpenUnitId);
    }
    if (auto* house = r.Section("houseAds")) {
        HouseAdSettings& h = s.houseAds;
        r.Number(house, "houseAds", "fillRate", 0, 1, h.fillRate);
        r.Number(house, "houseAds", "loadSeconds", 0, 120, h.loadSeconds);
        r.Number(house, "houseAds", "failureRate", 0, 1, h.failureRate);
        r.Number(house, "houseAds", "revenue", 0, 10, h.revenue);
        r.Number(house, "houseAds", "interstitialCloseDelay", 0, 60, h.interstitialCloseDelay);
        r.Number(house, "houseAds", "rewardedSeconds", 0, 120, h.rewardedSeconds);
    }
    if (auto* consent = r.Section("consent")) r.Flag(consent, "consent", "required", s.consentRequired);
    if (auto* rc = r.Section("remoteConfig")) {
        std::string source = s.remoteConfigSource;
        r.Text(rc, "remoteConfig", "source", source);
        if (source != s.remoteConfigSource) {
            if (!source.empty() && !IsHttp(source) && fs::path(source).is_relative())
                source = (fs::path(path).parent_path() / source).lexically_normal().string();
            s.remoteConfigSource = source;
        }
        r.Number(rc, "remoteConfig", "timeoutSeconds", 0.1, 60, s.remoteConfigTimeout);
    }
    if (auto* rating = r.Section("rating")) {
        std::string id = s.applicationId;
        r.Text(rating, "rating", "applicationId", id);
        if (IsSafeApplicationId(id)) s.applicationId = id;
        else r.Bad("rating", "applicationId", "letters, digits, '.' and '_'");
        r.Text(rating, "rating", "storePageUrl", s.storePageUrl);
    }
}

ServiceSettings ServiceSettings::Load(const std::string& assetsConfigFolder, const std::string& dataFolder) {
    ServiceSettings s;
    for (const std::string& folder : {assetsConfigFolder, dataFolder}) {
        if (folder.empty()) continue;
        std::string path = folder + "/services.json";
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        // A bad file is reported with its path and left in place for the user to mend.
        if (auto j = AssetFiles::ReadJson(path)) Apply(*j, path, s);
    }
    return s;
}

const ServiceSettings& ServiceSettings::Current() { return Slot(); }
void ServiceSettings::SetCurrent(const ServiceSettings& s) { Slot() = s; }

std::string ServiceSettings::StorePageAddress() const {
    std::string url = storePageUrl + applicationId;
    if (!IsSafeApplicationId(applicationId) || !IsHttp(storePageUrl) || url.size() > 2048) {
        engine::Log::Error("The store page address is not a safe http(s) address; it is not opened");
        return {};
    }
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return {};
    return url;
}

}  // namespace propbox
