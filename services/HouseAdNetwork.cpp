/*
 * Plays the part of an ad network inside the app: a unit waits a set time, draws at random against
 * the fill rate and shows one of the app's own promotions. The network component hands out units,
 * random draws, creatives and a delivery queue, while each unit keeps its own load and show state.
 * Events go through Send and Deliver, so they reach the caller from the dispatcher and not from
 * inside Load or Show. Delayed work checks a weak copy of the unit's `alive_` token before it
 * touches the unit.
 */
#include "services/HouseAdNetwork.h"

#include "core/FrameWorkUtility.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Canvas.h"
#include "services/HouseAdView.h"
#include "services/ServiceRoutines.h"

namespace propbox {

namespace {
constexpr int kNoNetwork = -1009;
constexpr int kNoFill = 204;
constexpr int kNotReady = -23;
constexpr int kDisplayFailed = -5;

bool Online() { return engine::Devices::GetNetwork().Reachable(); }

// One interstitial, rewarded or app-open unit.
class HouseFullScreenAd : public FullScreenAd {
public:
    HouseFullScreenAd(HouseAdNetwork& n, AdFormat f, std::string unit) : network_(n), format_(f), unit_(std::move(unit)) {}

    void Load(const AdRequest&) override {
        HouseAdNetwork* n = network_.Get();
        if (!n) {
            engine::Log::Error("The house ad network is gone; {0} cannot load", unit_);
            return;
        }
        // A repeated Load is dropped without an event while one is running or an ad is ready. It
        // is accepted while an ad is showing, because Show has cleared ready_ by then, so the next
        // ad can load behind the current one.
        if (loading_ || ready_) return;
        loading_ = true;
        std::weak_ptr<void> alive = alive_;
        FrameWorkUtility::InRealSeconds(*n, float(n->settings.loadSeconds), [this, alive] {
            // The timer was started on the network, which can outlive this unit. The token must be
            // tested before any member is read, since `this` may be gone.
            if (alive.expired()) return;
            Resolve();
        });
    }
    bool IsReady() const override { return ready_; }
    const std::string& UnitId() const override { return unit_; }

    void Show(const std::string& placement) override {
        HouseAdNetwork* n = network_.Get();
        if (!n || !ready_ || showing_) {
            Send([this] { if (events.displayFailed) events.displayFailed({kNotReady, "The ad is not ready"}); });
            return;
        }
        // The loaded ad is used up by the attempt itself, so a display failure below also needs a
        // new Load.
        ready_ = false;
        // Here a successful draw means failure: a failureRate of 0.1 makes about one show in ten
        // fail.
        if (n->Draw(n->settings.failureRate)) {
            Send([this] { if (events.displayFailed) events.displayFailed({kDisplayFailed, "The ad could not be displayed"}); });
            return;
        }
        showing_ = true;
        const HouseCreative& creative = n->NextCreative();
        // Only an interstitial holds back its close control and only a rewarded ad has a reward
        // time; an app-open ad gets 0 for both and can be closed from the start.
        float closeDelay = format_ == AdFormat::Interstitial ? float(n->settings.interstitialCloseDelay) : 0.0f;
        float reward = format_ == AdFormat::Rewarded ? float(n->settings.rewardedSeconds) : 0.0f;
        HouseAdView& view = HouseAdView::Build(n->GetTransform(), format_, creative, closeDelay, reward);
        view.GetTransform().SetAsLastSibling();
        std::weak_ptr<void> alive = alive_;
        view.onClosed = [this, alive] {
            if (alive.expired()) return;
            // Cleared at once, while the hidden event still waits in the queue; by the time the
            // caller hears of it, the unit can show again.
            showing_ = false;
            Send([this] { if (events.hidden) events.hidden(); });
        };
        view.onRewarded = [this, alive] {
            if (!alive.expired()) Send([this] { if (events.rewardReceived) events.rewardReceived(); });
        };
        view.onClicked = [this, alive] {
            if (!alive.expired()) Send([this] { if (events.clicked) events.clicked(); });
        };
        // Built now and captured by value, because `placement` is a reference that may no longer
        // be valid when the event is delivered.
        AdInfo info{n->NetworkName(), unit_, AdFormatName(format_), placement, n->settings.revenue};
        Send([this] { if (events.displayed) events.displayed(); });
        Send([this] { if (events.impression) events.impression(); });
        Send([this, info] { if (events.revenuePaid) events.revenuePaid(info); });
    }

private:
    void Resolve() {
        loading_ = false;
        HouseAdNetwork* n = network_.Get();
        if (!n) return;
        // The connection is tested when the wait ends, not when Load is called, so going offline
        // during the wait gives kNoNetwork. An offline load makes no draw.
        if (!Online()) {
            Send([this] { if (events.loadFailed) events.loadFailed({kNoNetwork, "No network connection"}); });
        } else if (!n->Draw(n->settings.fillRate)) {
            Send([this] { if (events.loadFailed) events.loadFailed({kNoFill, "No fill"}); });
        } else {
            ready_ = true;
            Send([this] { if (events.loaded) events.loaded(); });
        }
    }
    void Send(std::function<void()> f) {
        // Once the network is gone the event is dropped, as there is no dispatcher to reach
        // through it.
        if (HouseAdNetwork* n = network_.Get()) n->Deliver(alive_, std::move(f));
    }

    engine::Handle<HouseAdNetwork> network_;
    AdFormat format_;
    std::string unit_;
    bool loading_ = false, ready_ = false, showing_ = false;
    // The number inside has no meaning. Only the lifetime counts: when the unit is destroyed, the
    // weak copies held by timers, view callbacks and queued events expire.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The bottom strip. Each loaded creative is paid once, when it is first on screen.
class HouseBannerAd : public BannerAd {
public:
    HouseBannerAd(HouseAdNetwork& n, std::string unit) : network_(n), unit_(std::move(unit)) {}
    ~HouseBannerAd() override {
        // The strip hangs under the network's object, not under this unit, so it has to be removed
        // here.
        if (engine::SceneObject* v = View()) engine::Destroy(*v);
    }

    void Load(const AdRequest&) override {
        HouseAdNetwork* n = network_.Get();
        // Unlike a full-screen unit, a banner that already has a creative may load again; that is
        // how the strip changes its content.
        if (!n || loading_) return;
        loading_ = true;
        std::weak_ptr<void> alive = alive_;
        FrameWorkUtility::InRealSeconds(*n, float(n->settings.loadSeconds), [this, alive] {
            if (!alive.expired()) Resolve();
        });
    }
    void Show() override {
        // Before the first fill this only records the wish, and Resolve presents the strip when a
        // creative arrives.
        visible_ = true;
        Present();
    }
    void Hide() override {
        visible_ = false;
        // The view is kept, so the next Show only has to switch it on again.
        if (HouseAdView* v = view_.Get()) v->GetSceneObject().SetActive(false);
    }
    bool IsVisible() const override { return visible_; }
    engine::SceneObject* View() const override { return view_ ? &view_->GetSceneObject() : nullptr; }
    const std::string& UnitId() const override { return unit_; }

private:
    void Resolve() {
        loading_ = false;
        HouseAdNetwork* n = network_.Get();
        if (!n) return;
        if (!Online()) {
            Send([this] { if (events.loadFailed) events.loadFailed({kNoNetwork, "No network connection"}); });
            return;
        }
        if (!n->Draw(n->settings.fillRate)) {
            Send([this] { if (events.loadFailed) events.loadFailed({kNoFill, "No fill"}); });
            return;
        }
        // Keeping a pointer is allowed because the entries of HouseCreatives stay where they are.
        creative_ = &n->NextCreative();
        // Each fill is owed one payment. paid_ starts as true because nothing has been loaded at
        // that point.
        paid_ = false;
        Send([this] { if (events.loaded) events.loaded(); });
        Present();
    }
    void Present() {
        HouseAdNetwork* n = network_.Get();
        if (!n || !visible_ || !creative_) return;
        HouseAdView* v = view_.Get();
        if (!v) {
            v = &HouseAdView::Build(n->GetTransform(), AdFormat::Banner, *creative_, 0, 0);
            v->GetTransform().SetAsFirstSibling();   // full-screen ads cover the strip
            std::weak_ptr<void> alive = alive_;
            v->onClosed = [this, alive] {
                if (alive.expired()) return;
                // Closing also clears visible_, so a later load does not bring the strip back
                // until the owner calls Show.
                Hide();
                Send([this] { if (events.hidden) events.hidden(); });
            };
            v->onClicked = [this, alive] {
                if (alive.expired()) return;
                Send([this] { if (events.clicked) events.clicked(); });
                Send([this] { if (events.opened) events.opened(); });
            };
            view_ = v;
            shownCreative_ = creative_;
        } else if (shownCreative_ != creative_) {
            // The content is rebuilt only for a different creative. With a single creative in the
            // list, a reload keeps the view as it is but is still paid, since Resolve cleared
            // paid_.
            v->ShowCreative(*creative_);
            shownCreative_ = creative_;
        }
        v->GetSceneObject().SetActive(true);
        if (!paid_) {
            paid_ = true;
            AdInfo info{n->NetworkName(), unit_, AdFormatName(AdFormat::Banner), "", n->settings.revenue};
            Send([this] { if (events.impression) events.impression(); });
            Send([this, info] { if (events.revenuePaid) events.revenuePaid(info); });
        }
    }
    void Send(std::function<void()> f) {
        if (HouseAdNetwork* n = network_.Get()) n->Deliver(alive_, std::move(f));
    }

    engine::Handle<HouseAdNetwork> network_;
    std::string unit_;
    engine::Handle<HouseAdView> view_;
    const HouseCreative* creative_ = nullptr;
    const HouseCreative* shownCreative_ = nullptr;
    bool loading_ = false, visible_ = false, paid_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
}  // namespace

HouseAdNetwork& HouseAdNetwork::Ensure(engine::Engine& e, const HouseAdSettings& settings) {
    // A network that already exists keeps its own settings; the ones passed in are then ignored.
    if (auto* found = e.FindObjectOfType<HouseAdNetwork>(true)) return *found;
    e.BeginBatch();
    engine::SceneObject& o = e.CreateUIObject("HouseAds");
    o.AddComponent<engine::Canvas>().sortingOrder = 100;
    auto& n = o.AddComponent<HouseAdNetwork>();
    n.settings = settings;
    e.EndBatch();
    return n;
}

void HouseAdNetwork::Awake() {
    engine::Engine& e = GetSceneObject().GetEngine();
    e.KeepAcrossLoads(GetSceneObject());
    // Replaces the fixed seed from the header, so the draws follow the engine's random source.
    random_.Seed(e.GetRandom().Next());
}

void HouseAdNetwork::Initialize(const std::string&, const std::string&, std::function<void()> done) {
    initialized_ = true;
    if (done) Deliver(alive_, std::move(done));
}

void HouseAdNetwork::Deliver(std::weak_ptr<void> alive, std::function<void()> f) {
    GetSceneObject().GetEngine().GetDispatcher().Enqueue([alive, f = std::move(f)] {
        if (!alive.expired()) f();
    });
}

bool HouseAdNetwork::Draw(double chance) {
    // The two ends are decided without a random number: 1 or more is certain, 0 or less is
    // impossible, whatever the generator returns.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return random_.Value() < chance;
}

const HouseCreative& HouseAdNetwork::NextCreative() {
    const auto& list = HouseCreatives();
    // Goes round the list: three creatives come as 0, 1, 2, 0. Banners and full-screen ads share
    // the counter. HouseCreatives falls back to a one-entry list, so the size is not zero here.
    const HouseCreative& c = list[nextCreative_ % list.size()];
    ++nextCreative_;
    return c;
}

std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateFullScreenAd(AdFormat format, const std::string& unitId) {
    return std::make_unique<HouseFullScreenAd>(*this, format, unitId);
}

std::unique_ptr<BannerAd> HouseAdNetwork::CreateBanner(const std::string& unitId) {
    return std::make_unique<HouseBannerAd>(*this, unitId);
}

}  // namespace propbox
