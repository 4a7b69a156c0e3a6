// CamEffect.h — the weather of the in-game gun screen: rain, fog-smoke and snow filters on the
// main camera, at most one at a time, each switched on or off after an interstitial. The
// choice lasts while the app runs; the filters show only while the gun screen does.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/CameraFilterFogSmoke.h"
#include "engine/world/CameraFilterRain.h"
#include "engine/world/CameraFilterSnow.h"

namespace propbox {

class CamEffect : public engine::Component {
    PROPBOX_TYPE_NAME(CamEffect)
public:
    bool isRain = false, isSmoke = false, isSnow = false;
    engine::Handle<engine::CameraFilterRain> rain;
    engine::Handle<engine::CameraFilterFogSmoke> smoke;
    engine::Handle<engine::CameraFilterSnow> snow;
    engine::Handle<engine::Image> imgRain, imgSmoke, imgSnow;
    engine::Sprite spriteRainNormal, spriteRainSelect;
    engine::Sprite spriteSmokeNormal, spriteSmokeSelect;
    engine::Sprite spriteSnowNormal, spriteSnowSelect;
    engine::Handle<engine::Button> btnRain, btnSmoke, btnSnow;   // authored: wired to the handlers

    void Awake() override;   // takes the filters from the main camera
    void Start() override;   // wires the buttons

    void OnBtnRainClick();
    void OnBtnSmokeClick();
    void OnBtnSnownClick();
    void ShowEffect();
    void HideEffect();

private:
    enum class Weather { Rain, Smoke, Snow };
    void Choose(Weather w);
    void FindFilters();
};

}  // namespace propbox
