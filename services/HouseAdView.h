// HouseAdView.h — the on-screen house ads: a full-screen cross-promotion for one of the app's
// modes (interstitial, rewarded, app-open) or the bottom banner strip, each with its close
// control btnClose. The view times its close control and the rewarded countdown on real time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModeModule.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdNetwork.h"
#include "ui/BackKey.h"

namespace propbox {

// One cross-promotion: a mode of the app, its picture and its texts (locale keys), and where its
// call to action leads (the scene of the mode and the screen to show there).
struct HouseCreative {
    std::string id;
    std::string titleKey;
    std::string textKey;
    engine::Color accent;
    IconSprite icon = nullptr;
    std::string scene, screen;
};
// The promotions of the registered modes (made once, on first use); with no mode registered, one
// promotion of the app itself.
const std::vector<HouseCreative>& HouseCreatives();

class HouseAdView : public engine::Component, private BackKeyTaker {
public:
    AdFormat format = AdFormat::Interstitial;
    float closeDelay = 0;      // seconds before btnClose appears
    float rewardSeconds = 0;   // rewarded countdown; the reward comes when it runs out
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::SceneObject> countdown;   // the countdown caption
    std::function<void()> onClosed, onRewarded, onClicked;

    // Builds the overlay of `format` under `parent` (a stretched page; a strip for banners).
    static HouseAdView& Build(engine::Transform& parent, AdFormat format, const HouseCreative& creative,
                              float closeDelay, float rewardSeconds);
    // Replaces the creative of a banner strip.
    void ShowCreative(const HouseCreative& creative);

    void Close();   // as the close control does
    // Opens the promoted mode: its screen when its scene is the one shown, else its scene
    // (showing its screen there first). The call to action closes the ad, then does this.
    static void OpenPromotion(const HouseCreative& creative);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // Full-screen ads on screen now (interstitial, rewarded, app-open), for pages that stop
    // their clocks under one.
    static int FullScreenShown() { return fullScreenShown_; }

private:
    void Refresh();
    float elapsed_ = 0;
    bool rewarded_ = false, closed_ = false, started_ = false, counted_ = false;
    static inline int fullScreenShown_ = 0;
    engine::Handle<engine::SceneObject> creativeRoot_;
};

}  // namespace propbox
