// FireModeLooks.h — the fire area's trigger button shows the fire mode's icon, and the hint
// under it says how to fire in that mode. Shared by the gun simulator's two in-game screens.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "modes/gun/ShootType.h"

namespace propbox {

class FireModeLooks {
public:
    engine::Handle<engine::Image> imgTrigger;
    engine::Sprite spriteSingle, spriteBurst, spriteAuto, spriteShake;
    engine::Handle<engine::Text> txtFireHint;

protected:
    // The icon and hint of `mode`; shaking needs an accelerometer, else the desktop's
    // stand-in is named.
    void ShowFireModeLooks(ShootType mode, bool hasAccelerometer);
    // The fire-mode toggles show `mode` without acting on it (the player's mode may have been
    // chosen on the other gun screen).
    static void ShowModeToggles(ShootType mode, engine::Toggle* single, engine::Toggle* burst, engine::Toggle* autoFire,
                                engine::Toggle* shake);
};

}  // namespace propbox
