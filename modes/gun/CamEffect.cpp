/*
 * Keeps one flag for each weather and copies the flags onto the camera filters and the button
 * pictures. A button hands Choose to ModeServices::ShowAdUnit as a callback; Choose rewrites the
 * flags and calls ShowEffect, which applies them.
 */
#include "modes/gun/CamEffect.h"

#include "engine/world/Camera.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

namespace {
void Switch(engine::CameraFilter* filter, bool on) {
    if (filter) filter->SetEnabled(on);
}
void Picture(engine::Image* image, bool on, const engine::Sprite& selected, const engine::Sprite& normal) {
    if (image) image->sprite = on ? selected : normal;
}
}  // namespace

void CamEffect::Awake() { FindFilters(); }

// Fills only the handles that are still empty, so a filter already wired or found is kept. With no
// main camera they stay empty, and ShowEffect tries again.
void CamEffect::FindFilters() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) {
        engine::Log::Warning("CamEffect: no main camera to take the weather filters from");
        return;
    }
    engine::SceneObject& o = cam->GetSceneObject();
    if (!rain) rain = o.GetComponent<engine::CameraFilterRain>();
    if (!smoke) smoke = o.GetComponent<engine::CameraFilterFogSmoke>();
    if (!snow) snow = o.GetComponent<engine::CameraFilterSnow>();
}

void CamEffect::Start() {
    if (btnRain) btnRain->onClick.AddListener([this] { OnBtnRainClick(); });
    if (btnSmoke) btnSmoke->onClick.AddListener([this] { OnBtnSmokeClick(); });
    if (btnSnow) btnSnow->onClick.AddListener([this] { OnBtnSnownClick(); });
}

void CamEffect::Choose(Weather w) {
    // Read before the flags change, because choosing the weather that is already on turns it off.
    // With rain on, Snow clears isRain and sets isSnow; Snow again leaves all three false.
    bool was = w == Weather::Rain ? isRain : (w == Weather::Smoke ? isSmoke : isSnow);
    isRain = w == Weather::Rain && !was;
    isSmoke = w == Weather::Smoke && !was;
    isSnow = w == Weather::Snow && !was;
    ShowEffect();
}

void CamEffect::OnBtnRainClick() {
    // The callback holds a handle instead of this, so a choice that arrives after the component is
    // gone is dropped.
    engine::Handle<CamEffect> self(this);
    ModeServices::ShowAdUnit(*this, [self] { if (CamEffect* c = self.Get()) c->Choose(Weather::Rain); }, "rain_mode");
    UiKit::Click();
}

void CamEffect::OnBtnSmokeClick() {
    engine::Handle<CamEffect> self(this);
    ModeServices::ShowAdUnit(*this, [self] { if (CamEffect* c = self.Get()) c->Choose(Weather::Smoke); }, "smoke_mode");
    UiKit::Click();
}

void CamEffect::OnBtnSnownClick() {
    engine::Handle<CamEffect> self(this);
    ModeServices::ShowAdUnit(*this, [self] { if (CamEffect* c = self.Get()) c->Choose(Weather::Snow); }, "snow_mode");
    UiKit::Click();
}

void CamEffect::ShowEffect() {
    if (!rain || !smoke || !snow) FindFilters();
    Switch(rain.Get(), isRain);
    Switch(smoke.Get(), isSmoke);
    Switch(snow.Get(), isSnow);
    Picture(imgRain.Get(), isRain, spriteRainSelect, spriteRainNormal);
    Picture(imgSmoke.Get(), isSmoke, spriteSmokeSelect, spriteSmokeNormal);
    Picture(imgSnow.Get(), isSnow, spriteSnowSelect, spriteSnowNormal);
}

// Leaves the flags and pictures alone, so the next ShowEffect brings the same weather back.
void CamEffect::HideEffect() {
    Switch(rain.Get(), false);
    Switch(smoke.Get(), false);
    Switch(snow.Get(), false);
}

}  // namespace propbox
