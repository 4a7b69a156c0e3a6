// AdNetwork.h — what the ad fronts need from an ad network: start it, create ad units, and for
// each unit load, is-ready, show and the outcome callbacks. A network calls every callback on
// the main thread and never from inside the call that caused it (always on a later frame).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine { class SceneObject; }

namespace propbox {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };
const char* AdFormatName(AdFormat f);   // "INTER", "REWARDED", "APP_OPEN", "BANNER"

struct AdError {
    int code = 0;
    std::string message;
};

// What a paid impression reports.
struct AdInfo {
    std::string networkName;   // the network that served the ad
    std::string adUnitId;
    std::string format;
    std::string placement;
    double revenue = 0;        // in USD
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

// Outcome callbacks of one unit; a front sets those it listens to.
struct AdUnitEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> displayed;
    std::function<void(const AdError&)> displayFailed;
    std::function<void()> clicked;
    std::function<void()> hidden;           // closed by the user
    std::function<void()> impression;
    std::function<void(const AdInfo&)> revenuePaid;
    std::function<void()> rewardReceived;   // rewarded units only
    std::function<void()> opened;           // a banner expanded to full screen
};

// An interstitial, rewarded or app-open ad unit. One ad is held at a time; showing uses it up.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void Load(const AdRequest& request = {}) = 0;   // ignored while loading or ready
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement) = 0;    // not ready: displayFailed
    virtual const std::string& UnitId() const = 0;
    AdUnitEvents events;
};

// A strip along the bottom of the screen; created hidden.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void Load(const AdRequest& request = {}) = 0;   // a fresh creative
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // The strip's scene object once shown; nullptr for a banner the platform draws itself.
    virtual engine::SceneObject* View() const = 0;
    virtual const std::string& UnitId() const = 0;
    AdUnitEvents events;
};

// A network lives on a scene object kept across loads; fronts reach it through a handle.
class AdNetwork : public engine::Component {
public:
    // Starts the network; `done` runs on a later frame.
    virtual void Initialize(const std::string& sdkKey, const std::string& userId, std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::unique_ptr<FullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
    virtual std::string NetworkName() const = 0;
};

}  // namespace propbox
