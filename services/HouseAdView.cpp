/*
 * Builds the house ads out of UI elements and runs them while they are on screen. Build makes the
 * root, sets the format and timings, lets ShowCreative fill in the promotion, and then adds the
 * badge and close control on top. From then on Update advances one real-time clock, elapsed_, from
 * which the reward, the close control and the countdown caption all follow. Taps end in Close,
 * OpenPromotion or both, and the owner hears of them through onClicked, onClosed and onRewarded.
 * Full-screen formats also hold the back key and are counted in a shared static while enabled.
 */
#include "services/HouseAdView.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "ui/LocalizedText.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

using engine::Color;
using engine::Vector2;

const std::vector<HouseCreative>& HouseCreatives() {
    // Filled once, on the first use after the modes are registered; its entries never move, so
    // the ad units may keep pointers to them.
    static std::vector<HouseCreative> list;
    // As long as no mode is registered the list stays empty and is tried again on the next call,
    // so an early caller that got the fallback does not fix it for good.
    if (list.empty())
        for (const ModePromotion* p : ModeRegistry::Get().Promotions())
            list.push_back({p->id, p->titleKey, p->textKey, p->accent, p->icon, p->scene, p->screen});
    if (!list.empty()) return list;
    // The fallback has no scene, so OpenPromotion returns at once for it and a tap only reports
    // the click and, on a full-screen ad, closes it.
    static const std::vector<HouseCreative> app = {
        {"app", "app_title", "menu_subtitle", Palette::Cyan(), [](int size) { return PropIconSprite(PropIcon::Gun, size); },
         "", ""}};
    return app;
}

namespace {
const char* RootName(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial: return "HouseAdInterstitial";
    case AdFormat::Rewarded: return "HouseAdRewarded";
    case AdFormat::AppOpen: return "HouseAdAppOpen";
    case AdFormat::Banner: return "HouseAdBanner";
    }
    return "HouseAd";
}

engine::SceneObject& Badge(engine::Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    engine::SceneObject& badge = UiKit::Element(parent, "AdBadge", anchor, anchor, pos, size);
    UiKit::Panel(badge, Palette::Amber(), 16);
    UiKit::StretchedCaption(badge.GetTransform(), "Caption", "ad_badge", 28, true, Palette::Background());
    return badge;
}

engine::Button& CloseControl(engine::Transform& parent, Vector2 anchor, Vector2 pos) {
    engine::SceneObject& o = UiKit::Element(parent, "btnClose", anchor, anchor, pos, {140, 140});
    engine::Button& b = UiKit::AddButton(o, Palette::Raised(), "", 48);
    UiKit::Panel(o, Palette::Raised(), 70);
    engine::SceneObject& glyph = UiKit::Stretched(o.GetTransform(), "Caption");
    UiKit::Label(glyph, "\xC3\x97", 80, true, Palette::Text(), engine::TextAlign::MiddleCenter);
    return b;
}

void BuildFullScreenCreative(engine::Transform& parent, const HouseCreative& c, HouseAdView& view) {
    engine::SceneObject& panel = UiKit::Centered(parent, "Creative", {0, -20}, {936, 1320});
    UiKit::Panel(panel, Palette::Panel());
    engine::SceneObject& stripe = UiKit::Element(panel.GetTransform(), "Accent", {0, 1}, {1, 1}, {0, 0}, {-56, 16}, {0.5f, 1});
    UiKit::Panel(stripe, c.accent, 8);
    engine::SceneObject& halo = UiKit::Centered(panel.GetTransform(), "Halo", {0, 280}, {620, 620});
    // Decoration takes no raycasts here or on the picture below.
    UiKit::Panel(halo, Color{c.accent.r, c.accent.g, c.accent.b, 0.14f}, 310).raycastTarget = false;
    engine::SceneObject& pic = UiKit::Centered(panel.GetTransform(), "Picture", {0, 280}, {460, 460});
    auto& img = pic.AddComponent<engine::Image>();
    img.sprite = c.icon ? c.icon(460) : nullptr;
    img.preserveAspect = true;
    img.raycastTarget = false;
    engine::SceneObject& title = UiKit::Centered(panel.GetTransform(), "Title", {0, -110}, {840, 120});
    UiKit::Caption(title, c.titleKey, 72, true, Palette::Text());
    engine::SceneObject& text = UiKit::Centered(panel.GetTransform(), "Tagline", {0, -260}, {840, 180});
    UiKit::Caption(text, c.textKey, 40, false, Palette::SecondaryText());
    engine::SceneObject& cta = UiKit::Centered(panel.GetTransform(), "btnCallToAction", {0, -500}, {620, 150});
    engine::Button& b = UiKit::AddButton(cta, c.accent, "ad_cta", 48, Palette::Background());
    engine::Handle<HouseAdView> h(view);
    // The creative is captured by value, so the listener does not depend on the caller's object.
    // The view is held by handle, and once it is gone a tap does nothing.
    b.onClick.AddListener([h, c] {
        if (!h) return;
        if (h->onClicked) h->onClicked();
        h->Close();   // as the close control does: the caller's continuation runs first
        HouseAdView::OpenPromotion(c);
    });
}

void BuildBannerCreative(engine::Transform& parent, const HouseCreative& c, HouseAdView& view) {
    engine::SceneObject& root = UiKit::Stretched(parent, "Creative");
    engine::Button& tap = UiKit::AddButton(root, Palette::Panel(), "", 32);
    UiKit::Panel(root, Palette::Panel(), 0);
    engine::Handle<HouseAdView> h(view);
    // Unlike the full-screen button, a tap here leaves the strip open, and the promotion opens
    // even when the view handle is empty.
    tap.onClick.AddListener([h, c] {
        if (h && h->onClicked) h->onClicked();
        HouseAdView::OpenPromotion(c);
    });
    engine::SceneObject& line = UiKit::Element(root.GetTransform(), "AccentLine", {0, 1}, {1, 1}, {0, 0}, {0, 6}, {0.5f, 1});
    UiKit::Panel(line, c.accent, 0).raycastTarget = false;
    // The x position is the 48 margin plus half the 120 width, so the picture spans 48 to 168 and
    // the texts, starting at 200, keep a gap of 32.
    engine::SceneObject& pic = UiKit::Element(root.GetTransform(), "Picture", {0, 0.5f}, {0, 0.5f}, {48 + 60, 0}, {120, 120});
    auto& img = pic.AddComponent<engine::Image>();
    img.sprite = c.icon ? c.icon(120) : nullptr;
    img.preserveAspect = true;
    img.raycastTarget = false;
    engine::SceneObject& title = UiKit::Element(root.GetTransform(), "Title", {0, 0.5f}, {0, 0.5f}, {200, 38}, {530, 56}, {0, 0.5f});
    UiKit::Caption(title, c.titleKey, 40, true, Palette::Text(), engine::TextAlign::MiddleLeft);
    engine::SceneObject& text = UiKit::Element(root.GetTransform(), "Tagline", {0, 0.5f}, {0, 0.5f}, {200, -30}, {530, 76}, {0, 0.5f});
    UiKit::Caption(text, c.textKey, 28, false, Palette::SecondaryText(), engine::TextAlign::UpperLeft);
}
}  // namespace

// The order matters: format must be set before ShowCreative, which picks the builder by it, and
// btnClose must exist before its listener is added and Refresh runs. The callbacks are left empty
// for the caller to set on the returned view.
HouseAdView& HouseAdView::Build(engine::Transform& parent, AdFormat format, const HouseCreative& creative,
                                float closeDelay, float rewardSeconds) {
    engine::Engine& e = parent.GetSceneObject().GetEngine();
    e.BeginBatch();
    engine::SceneObject* root = nullptr;
    if (format == AdFormat::Banner) {
        root = &UiKit::Element(parent, RootName(format), {0, 0}, {1, 0}, {0, 0}, {0, UiKit::kBannerHeight}, {0.5f, 0});
    } else {
        root = &UiKit::Stretched(parent, RootName(format));
        UiKit::Panel(*root, Color{0.043f, 0.051f, 0.07f, 1}, 0);
    }
    auto& view = root->AddComponent<HouseAdView>();
    view.format = format;
    view.closeDelay = closeDelay;
    view.rewardSeconds = rewardSeconds;
    view.ShowCreative(creative);
    if (format == AdFormat::Banner) {
        // Counted from the right edge: 24 margin, the 140 close control, a gap of 16 and half the
        // 180 badge give -270. The badge thus spans -360 to -180, and the close control -164 to
        // -24.
        Badge(root->GetTransform(), {1, 0.5f}, {-24 - 140 - 16 - 90, 0}, {180, 52});   // room for "Werbung"
        view.btnClose = &CloseControl(root->GetTransform(), {1, 0.5f}, {-24 - 70, 0});
    } else {
        Badge(root->GetTransform(), {0, 1}, {48 + 90, -48 - 35}, {180, 70});
        engine::SceneObject& count = UiKit::Element(root->GetTransform(), "Countdown", {0.5f, 1}, {0.5f, 1}, {0, -200}, {936, 70});
        UiKit::Caption(count, "", 40, false, Palette::SecondaryText());
        count.AddComponent<LocalizedText>();
        view.countdown = &count;
        view.btnClose = &CloseControl(root->GetTransform(), {1, 1}, {-48 - 70, -48 - 70});
    }
    engine::Handle<HouseAdView> h(view);
    view.btnClose->onClick.AddListener([h] { if (h) h->Close(); });
    // Puts the close control and caption in their starting state before the first Update: with a
    // closeDelay of 5 the control is hidden from the outset, with 0 it shows at once.
    view.Refresh();
    e.EndBatch();
    return view;
}

void HouseAdView::OpenPromotion(const HouseCreative& c) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e || c.scene.empty()) return;
    // When the promoted scene is already active it is not loaded again; only the screen changes,
    // and with no screen named nothing happens.
    if (e->ActiveScene() && e->ActiveScene()->Name() == c.scene) {
        if (!c.screen.empty() && UIManager::HasInstance()) UIManager::Instance()->SwitchToScreen(c.screen);
        return;
    }
    // Checked before ShowAtStart, so that a missing scene does not leave a start screen behind for
    // some other scene.
    if (!e->HasScene(c.scene)) {
        engine::Log::Error("The promoted scene {0} is not in the app", c.scene);
        return;
    }
    if (!c.screen.empty()) UIManager::ShowAtStart(c.screen);
    e->LoadScene(c.scene);
}

void HouseAdView::ShowCreative(const HouseCreative& creative) {
    if (engine::SceneObject* old = creativeRoot_.Get()) {
        // Deactivated first, so the old creative is out of sight whether or not Destroy removes it
        // at once.
        old->SetActive(false);
        engine::Destroy(*old);
    }
    engine::Transform& root = GetTransform();
    if (format == AdFormat::Banner) BuildBannerCreative(root, creative, *this);
    else BuildFullScreenCreative(root, creative, *this);
    // The creative goes under the badge, countdown and close control.
    engine::Transform* made = root.GetChild(root.ChildCount() - 1);
    // The last child is the new creative because both builders add exactly one child, "Creative",
    // directly under the root. A builder that added a second one would send the wrong object to
    // the back and into creativeRoot_.
    made->SetAsFirstSibling();
    creativeRoot_ = &made->GetSceneObject();
}

// closed_ is set before onClosed runs, so a handler that calls Close again does not start a second
// round. For a full-screen ad it stays set and the object is destroyed after the handler; for a
// banner it only guards the call in progress.
void HouseAdView::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed) onClosed();
    if (format != AdFormat::Banner) engine::Destroy(GetSceneObject());
    else closed_ = false;   // a banner strip is hidden by its owner and may be shown again
}

void HouseAdView::Start() {
    started_ = true;
    // Makes up for an OnEnable that came before Start and was ignored. Build sets the format only
    // after AddComponent, and until then even a banner carries the default Interstitial and would
    // be counted as a full-screen ad.
    OnEnable();
    Refresh();
}

// A full-screen ad takes the back key: it closes the ad when the close control is offered (a
// rewarded ad closed early gives nothing), and does nothing before that.
void HouseAdView::OnDisable() {
    StopTakingBackKey();
    // counted_ pairs each decrement with this view's own increment, so a banner, or a view
    // disabled before Start, leaves the shared count alone.
    if (counted_) --fullScreenShown_;
    counted_ = false;
}

void HouseAdView::OnEnable() {
    if (!started_ || format == AdFormat::Banner) return;
    if (!counted_) ++fullScreenShown_;
    counted_ = true;
    // The callback holds a plain `this`, which is why OnDisable must withdraw it.
    TakeBackKey(BackKey::Layer::Overlay, [this] {
        BackKey::PressIfShown(btnClose.Get());
        return true;
    });
}

void HouseAdView::Update() {
    // Unscaled time keeps the ad running when the app has stopped or slowed its own clock.
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (rewardSeconds > 0 && !rewarded_ && elapsed_ >= rewardSeconds) {
        // Set before the callback, so the reward is given once; a rewardSeconds of 0 never gives
        // one.
        rewarded_ = true;
        if (onRewarded) onRewarded();
    }
    Refresh();
}

void HouseAdView::Refresh() {
    if (engine::Button* close = btnClose.Get()) {
        bool shown = elapsed_ >= closeDelay;
        // Compared first, because this runs every frame and the state changes rarely.
        if (close->GetSceneObject().ActiveSelf() != shown) close->GetSceneObject().SetActive(shown);
    }
    engine::SceneObject* count = countdown.Get();
    auto* caption = count ? count->GetComponent<LocalizedText>() : nullptr;
    if (!caption) return;
    std::string key;
    std::vector<std::string> args;
    if (format == AdFormat::Rewarded) {
        // Rounded up, so the count never reads 0 while there is still time to wait: 5 seconds with
        // 1.2 elapsed leaves 3.8 and shows 4.
        if (rewarded_) key = "ad_reward_granted";
        else { key = "ad_reward_in"; args = {std::to_string(int(std::ceil(rewardSeconds - elapsed_)))}; }
    } else if (format == AdFormat::Interstitial) {
        if (elapsed_ < closeDelay) { key = "ad_close_in"; args = {std::to_string(int(std::ceil(closeDelay - elapsed_)))}; }
        else key = "ad_thanks";
    } else {
        key = "ad_app_open_hint";
    }
    // The rounded number changes about once a second, so in most frames the caption is not set
    // again.
    if (key != caption->key || args != caption->args) caption->SetKey(key, args);
}

}  // namespace propbox
