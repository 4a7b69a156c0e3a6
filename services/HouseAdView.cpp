#include "services/HouseAdView.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "services/LocalizedText.h"
#include "services/Widgets.h"

namespace propbox {

using engine::Color;
using engine::Vector2;
namespace W = Widgets;

const std::vector<HouseCreative>& HouseCreatives() {
    static const std::vector<HouseCreative> list = {
        {"saber", "promo_saber_title", "promo_saber_text", Color::Hex("#35E0FF"), PropIcon::Saber},
        {"timebomb", "promo_bomb_title", "promo_bomb_text", Color::Hex("#FFB020"), PropIcon::Bomb},
        {"minesweeper", "promo_mine_title", "promo_mine_text", Color::Hex("#FF4A4A"), PropIcon::Mine},
        {"bottle", "promo_bottle_title", "promo_bottle_text", Color::Hex("#3DDC84"), PropIcon::Bottle},
        {"gun", "promo_gun_title", "promo_gun_text", Color::Hex("#C9CED8"), PropIcon::Gun},
        {"stungun", "promo_stun_title", "promo_stun_text", Color::Hex("#FF3D9A"), PropIcon::StunGun},
    };
    return list;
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
    engine::SceneObject& badge = W::Element(parent, "AdBadge", anchor, anchor, pos, size);
    W::Fill(badge, W::Palette::Amber(), 16);
    W::Label(badge.GetTransform(), "Caption", "ad_badge", 28, true, W::Palette::Background());
    return badge;
}

engine::Button& CloseControl(engine::Transform& parent, Vector2 anchor, Vector2 pos) {
    engine::SceneObject& o = W::Element(parent, "btnClose", anchor, anchor, pos, {140, 140});
    engine::Button& b = W::AddButton(o, W::Palette::Raised(), "", 48);
    W::Fill(o, W::Palette::Raised(), 70);
    engine::SceneObject& glyph = W::Stretched(o.GetTransform(), "Caption");
    W::AddText(glyph, "\xC3\x97", 80, true, W::Palette::Text(), engine::TextAlign::MiddleCenter, false);
    return b;
}

void BuildFullScreenCreative(engine::Transform& parent, const HouseCreative& c, HouseAdView& view) {
    engine::SceneObject& panel = W::Centered(parent, "Creative", {0, -20}, {936, 1320});
    W::Fill(panel, W::Palette::Panel());
    engine::SceneObject& stripe = W::Element(panel.GetTransform(), "Accent", {0, 1}, {1, 1}, {0, 0}, {-56, 16}, {0.5f, 1});
    W::Fill(stripe, c.accent, 8);
    engine::SceneObject& halo = W::Centered(panel.GetTransform(), "Halo", {0, 280}, {620, 620});
    W::Fill(halo, Color{c.accent.r, c.accent.g, c.accent.b, 0.14f}, 310).raycastTarget = false;
    engine::SceneObject& pic = W::Centered(panel.GetTransform(), "Picture", {0, 280}, {460, 460});
    auto& img = pic.AddComponent<engine::Image>();
    img.sprite = PropIconSprite(c.icon, 460);
    img.preserveAspect = true;
    img.raycastTarget = false;
    engine::SceneObject& title = W::Centered(panel.GetTransform(), "Title", {0, -110}, {840, 120});
    W::AddText(title, c.titleKey, 72, true, W::Palette::Text());
    engine::SceneObject& text = W::Centered(panel.GetTransform(), "Tagline", {0, -260}, {840, 180});
    W::AddText(text, c.textKey, 40, false, W::Palette::SecondaryText());
    engine::SceneObject& cta = W::Centered(panel.GetTransform(), "btnCallToAction", {0, -500}, {620, 150});
    engine::Button& b = W::AddButton(cta, c.accent, "ad_cta", 48, W::Palette::Background());
    engine::Handle<HouseAdView> h(view);
    b.onClick.AddListener([h] { if (h && h->onClicked) h->onClicked(); });
}

void BuildBannerCreative(engine::Transform& parent, const HouseCreative& c, HouseAdView& view) {
    engine::SceneObject& root = W::Stretched(parent, "Creative");
    engine::Button& tap = W::AddButton(root, W::Palette::Panel(), "", 32);
    W::Fill(root, W::Palette::Panel(), 0);
    engine::Handle<HouseAdView> h(view);
    tap.onClick.AddListener([h] { if (h && h->onClicked) h->onClicked(); });
    engine::SceneObject& line = W::Element(root.GetTransform(), "AccentLine", {0, 1}, {1, 1}, {0, 0}, {0, 6}, {0.5f, 1});
    W::Fill(line, c.accent, 0).raycastTarget = false;
    engine::SceneObject& pic = W::Element(root.GetTransform(), "Picture", {0, 0.5f}, {0, 0.5f}, {48 + 60, 0}, {120, 120});
    auto& img = pic.AddComponent<engine::Image>();
    img.sprite = PropIconSprite(c.icon, 120);
    img.preserveAspect = true;
    img.raycastTarget = false;
    engine::SceneObject& title = W::Element(root.GetTransform(), "Title", {0, 0.5f}, {0, 0.5f}, {200, 38}, {530, 56}, {0, 0.5f});
    W::AddText(title, c.titleKey, 40, true, W::Palette::Text(), engine::TextAlign::MiddleLeft);
    engine::SceneObject& text = W::Element(root.GetTransform(), "Tagline", {0, 0.5f}, {0, 0.5f}, {200, -30}, {530, 76}, {0, 0.5f});
    W::AddText(text, c.textKey, 28, false, W::Palette::SecondaryText(), engine::TextAlign::UpperLeft);
}
}  // namespace

HouseAdView& HouseAdView::Build(engine::Transform& parent, AdFormat format, const HouseCreative& creative,
                                float closeDelay, float rewardSeconds) {
    engine::Engine& e = parent.GetSceneObject().GetEngine();
    e.BeginBatch();
    engine::SceneObject* root = nullptr;
    if (format == AdFormat::Banner) {
        root = &W::Element(parent, RootName(format), {0, 0}, {1, 0}, {0, 0}, {0, 170}, {0.5f, 0});
    } else {
        root = &W::Stretched(parent, RootName(format));
        W::Fill(*root, Color{0.043f, 0.051f, 0.07f, 1}, 0);
    }
    auto& view = root->AddComponent<HouseAdView>();
    view.format = format;
    view.closeDelay = closeDelay;
    view.rewardSeconds = rewardSeconds;
    view.ShowCreative(creative);
    if (format == AdFormat::Banner) {
        Badge(root->GetTransform(), {1, 0.5f}, {-24 - 140 - 16 - 70, 0}, {140, 52});
        view.btnClose = &CloseControl(root->GetTransform(), {1, 0.5f}, {-24 - 70, 0});
    } else {
        Badge(root->GetTransform(), {0, 1}, {48 + 70, -48 - 35}, {140, 70});
        engine::SceneObject& count = W::Element(root->GetTransform(), "Countdown", {0.5f, 1}, {0.5f, 1}, {0, -200}, {936, 70});
        W::AddText(count, "", 40, false, W::Palette::SecondaryText());
        count.AddComponent<LocalizedText>();
        view.countdown = &count;
        view.btnClose = &CloseControl(root->GetTransform(), {1, 1}, {-48 - 70, -48 - 70});
    }
    engine::Handle<HouseAdView> h(view);
    view.btnClose->onClick.AddListener([h] { if (h) h->Close(); });
    view.Refresh();
    e.EndBatch();
    return view;
}

void HouseAdView::ShowCreative(const HouseCreative& creative) {
    if (engine::SceneObject* old = creativeRoot_.Get()) {
        old->SetActive(false);
        engine::Destroy(*old);
    }
    engine::Transform& root = GetTransform();
    if (format == AdFormat::Banner) BuildBannerCreative(root, creative, *this);
    else BuildFullScreenCreative(root, creative, *this);
    // The creative goes under the badge, countdown and close control.
    engine::Transform* made = root.GetChild(root.ChildCount() - 1);
    made->SetAsFirstSibling();
    creativeRoot_ = &made->GetSceneObject();
}

void HouseAdView::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed) onClosed();
    if (format != AdFormat::Banner) engine::Destroy(GetSceneObject());
    else closed_ = false;   // a banner strip is hidden by its owner and may be shown again
}

void HouseAdView::Start() { Refresh(); }

void HouseAdView::Update() {
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (rewardSeconds > 0 && !rewarded_ && elapsed_ >= rewardSeconds) {
        rewarded_ = true;
        if (onRewarded) onRewarded();
    }
    Refresh();
}

void HouseAdView::Refresh() {
    if (engine::Button* close = btnClose.Get()) {
        bool shown = elapsed_ >= closeDelay;
        if (close->GetSceneObject().ActiveSelf() != shown) close->GetSceneObject().SetActive(shown);
    }
    engine::SceneObject* count = countdown.Get();
    auto* caption = count ? count->GetComponent<LocalizedText>() : nullptr;
    if (!caption) return;
    std::string key;
    std::vector<std::string> args;
    if (format == AdFormat::Rewarded) {
        if (rewarded_) key = "ad_reward_granted";
        else { key = "ad_reward_in"; args = {std::to_string(int(std::ceil(rewardSeconds - elapsed_)))}; }
    } else if (format == AdFormat::Interstitial) {
        if (elapsed_ < closeDelay) { key = "ad_close_in"; args = {std::to_string(int(std::ceil(closeDelay - elapsed_)))}; }
        else key = "ad_thanks";
    } else {
        key = "ad_app_open_hint";
    }
    if (key != caption->key || args != caption->args) caption->SetKey(key, args);
}

}  // namespace propbox
