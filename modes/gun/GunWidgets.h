// GunWidgets.h — the composite controls of the gun screens (text buttons, the weather buttons) and
// the layout both in-game screens share: the fire area with its trigger, the magazine display,
// the top bar, the fire-mode toggles, the weather panel, the zoom button and slider and the
// shot flash.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "modes/gun/GunArt.h"

namespace propbox {

class BulletUi;
class CamEffect;
class FireEvent;

namespace GunWidgets {

// The gun screens' icon buttons (UiKit::IconButton) hold their icons closer to the edge.
inline constexpr float kIconInset = 26;
// A rounded button in `color` with the caption of `key`.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const std::string& key, engine::Color color,
                           engine::Text** label = nullptr);

// The weather panel's rain, smoke and snow buttons in a row on `panel`, and the CamEffect
// on `panel` that they switch.
CamEffect& WeatherButtons(engine::SceneObject& panel);
// The zoom slider of the gun and bottle screens: a track between a magnifier at each end, in a
// box of `size` placed at `position` from `anchor`, its knob `knobWidth` wide; zooming in goes
// to the right.
engine::Slider& ZoomSlider(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, float knobWidth);

// The parts of an in-game gun screen, named as the screens' fields.
struct GameLayout {
    FireEvent* fire = nullptr;
    engine::Image* imgTrigger = nullptr;
    engine::Text* txtFireHint = nullptr;
    BulletUi* bulletUi = nullptr;
    engine::Button* btnLeave = nullptr;      // the top bar's left button (back, or home)
    engine::Button* btnSettings = nullptr;
    engine::Text* txtGunName = nullptr;
    engine::SceneObject* btnGroup = nullptr;
    engine::Toggle* toggleSingle = nullptr;
    engine::Toggle* toggleBurst = nullptr;
    engine::Toggle* toggleAuto = nullptr;
    engine::Toggle* toggleShake = nullptr;
    engine::Button* btnCamEffect = nullptr;
    CamEffect* camEffect = nullptr;
    engine::RectTransform* rtfEffectButton = nullptr;
    engine::Button* btnZoom = nullptr;
    engine::Image* imgZoom = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* imgFlash = nullptr;
};
// Builds the layout under `root`; the top bar's left button is `leaveName` with `leaveIcon`.
GameLayout BuildGameLayout(engine::Transform& root, const std::string& leaveName, const std::string& leaveIcon);
// Hands the layout's parts to the fields of the same names on an in-game gun screen, with the
// trigger's and the zoom button's icons. The fire-mode toggles, the top bar's left button and
// the fire area's link to its screen are named apart on each screen: the caller sets those.
template <class Screen>
void TakeLayout(Screen& screen, const GameLayout& l) {
    screen.imgTrigger = l.imgTrigger;
    screen.spriteSingle = GunArt::Icon("mode_single");
    screen.spriteBurst = GunArt::Icon("mode_burst");
    screen.spriteAuto = GunArt::Icon("mode_auto");
    screen.spriteShake = GunArt::Icon("mode_shake");
    screen.txtFireHint = l.txtFireHint;
    screen.bulletUi = l.bulletUi;
    screen.btnSettings = l.btnSettings;
    screen.txtGunName = l.txtGunName;
    screen.btnGroup = l.btnGroup;
    screen.btnCamEffect = l.btnCamEffect;
    screen.camEffect = l.camEffect;
    screen.rtfEffectButton = l.rtfEffectButton;
    screen.btnZoom = l.btnZoom;
    screen.imgZoom = l.imgZoom;
    screen.spriteZoomIn = GunArt::Icon("zoom_in");
    screen.spriteZoomOut = GunArt::Icon("zoom_out");
    screen.slider = l.slider;
    screen.imgFlash = l.imgFlash;
}

}  // namespace GunWidgets
}  // namespace propbox
