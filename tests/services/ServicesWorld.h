// ServicesWorld.h — a headless engine with recording devices (network, toast, URL opener), the
// app's locale tables, taps by name path as a script would do them, a scripted ad network
// whose callbacks a test fires by hand, and readers of the analytics log.
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptRunner.h"
#include "engine/devices/Devices.h"
#include "engine/devices/Localization.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "scenes/ServicesContent.h"
#include "services/AdNetwork.h"
#include "services/AdsManager.h"
#include "services/NetworkSettings.h"
#include "tests/support/TestWorld.h"

namespace services_test {

// An ad unit that does what the test says: loads fill or fail as the network is set, and
// every outcome after Show is fired by the test through `events`.
class FakeAd : public propbox::FullScreenAd {
public:
    FakeAd(engine::Engine& e, bool& fill, propbox::AdFormat f, std::string unit)
        : format(f), engine_(e), fill_(fill), unit_(std::move(unit)) {}
    void Load(const propbox::AdRequest&) override {
        loadTimes.push_back(engine_.GetTime().unscaledTime);
        bool fills = fill_;
        engine_.GetDispatcher().Enqueue([this, fills, alive = std::weak_ptr<int>(alive_)] {
            if (alive.expired()) return;
            if (fills) {
                ready = true;
                if (events.loaded) events.loaded();
            } else if (events.loadFailed) {
                events.loadFailed({204, "No fill"});
            }
        });
    }
    bool IsReady() const override { return ready; }
    void Show(const std::string& placement) override {
        shows.push_back(placement);
        ready = false;
    }
    const std::string& UnitId() const override { return unit_; }

    propbox::AdFormat format;
    bool ready = false;
    std::vector<double> loadTimes;
    std::vector<std::string> shows;

private:
    engine::Engine& engine_;
    bool& fill_;
    std::string unit_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FakeBanner : public propbox::BannerAd {
public:
    void Load(const propbox::AdRequest& r) override { requests.push_back(r); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    engine::SceneObject* View() const override { return nullptr; }
    const std::string& UnitId() const override { return unit; }
    std::vector<propbox::AdRequest> requests;
    bool visible = false;
    std::string unit = "banner";
};

class FakeNetwork : public propbox::AdNetwork {
public:
    bool fill = true;
    std::vector<FakeAd*> ads;
    std::vector<FakeBanner*> banners;

    void Initialize(const std::string&, const std::string&, std::function<void()> done) override {
        initialized = true;
        if (done) GetSceneObject().GetEngine().GetDispatcher().Enqueue(done);
    }
    bool IsInitialized() const override { return initialized; }
    std::unique_ptr<propbox::FullScreenAd> CreateFullScreenAd(propbox::AdFormat f, const std::string& unit) override {
        auto ad = std::make_unique<FakeAd>(GetSceneObject().GetEngine(), fill, f, unit);
        ads.push_back(ad.get());
        return ad;
    }
    std::unique_ptr<propbox::BannerAd> CreateBanner(const std::string&) override {
        auto b = std::make_unique<FakeBanner>();
        banners.push_back(b.get());
        return b;
    }
    std::string NetworkName() const override { return "FakeNetwork"; }
    // The first unit of a format created by the fronts, in creation order.
    FakeAd* Unit(propbox::AdFormat f, int nth = 0) const {
        for (FakeAd* a : ads)
            if (a->format == f && nth-- == 0) return a;
        return nullptr;
    }
    bool initialized = false;
};

class ServicesWorld : public testing_support::TestWorld {
protected:
    ServicesWorld() {
        auto net = std::make_unique<engine::RecordingNetwork>();
        network = net.get();
        engine::Devices::SetNetwork(std::move(net));
        engine::Devices::SetToast(std::make_unique<engine::RecordingToast>(record));
        engine::Devices::SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>(record));
        propbox::NetworkSettings::SetOpener([this] {
            record.events.push_back("network-settings");
            return settingsOpen;
        });
        scenes::EnsureLocales();
        engine::Localization::Select(0);
    }
    ~ServicesWorld() override {
        engine::Devices::UseDesktop(false, false);
        propbox::NetworkSettings::SetOpener(nullptr);
        engine::Localization::Select(0);
    }

    engine::EventSystem& Events() { return E().CreateObject("EventSystem").AddComponent<engine::EventSystem>(); }

    // Runs one script line (tap, expect-visible, ...) on the engine; true when it passed.
    bool Script(const std::string& line) {
        engine::ScriptError err;
        auto commands = engine::ParseScript(line + "\n", err);
        if (!commands) return false;
        engine::ScriptHost host;
        host.step = [this] { RunFrames(1); };
        engine::ScriptRunner runner(E(), host);
        bool ok = runner.Run(*commands) == 0;
        lastScriptError = runner.Error();
        return ok;
    }

    // Frames until `done` holds, giving worker threads real time; false after `seconds`.
    template <class F>
    bool RunUntil(F done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::vector<nlohmann::json> ReadJsonLines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(DataDir() + "/" + file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : record.events) n += e == event;
        return n;
    }
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(DataDir() + "/" + name) << text;
    }
    // The app's scenes; `services` is written to the data folder's settings first (by default
    // no consent question, so dialogs do not cover the pages).
    void RegisterScenes(const std::string& services = R"({"consent": {"required": false}})", bool noAds = false) {
        WriteFile("services.json", services);
        scenes::AppFlags flags;
        flags.noAds = noAds;
        scenes::RegisterAll(E(), flags);
    }
    void BootMainScene(const std::string& services = R"({"consent": {"required": false}})") {
        RegisterScenes(services);
        E().LoadSceneNow("MainScene");
        RunFrames(3);
    }

    // The ad front of a user who has played in this launch, long past every quiet time: an
    // interstitial asked for now is shown.
    static void InterstitialsDueNow() {
        propbox::AdsManager* ads = propbox::AdsManager::Instance();
        if (!ads) return;
        ads->pacing = {0, 0, 0};
        ads->SetDone();
        ads->doneAdsInterval = true;
    }

    engine::DeviceRecord record;
    engine::RecordingNetwork* network = nullptr;
    bool settingsOpen = false;
    std::string lastScriptError;
};

}  // namespace services_test
