#include "modes/gun/FireModeLooks.h"

#include <utility>

#include "ui/LocalizedText.h"

namespace propbox {

void FireModeLooks::ShowFireModeLooks(ShootType mode, bool hasAccelerometer) {
    const engine::Sprite* icon = &spriteSingle;
    const char* hint = "gun_hint_single";
    switch (mode) {
    case ShootType::Single: break;
    case ShootType::Burst: icon = &spriteBurst, hint = "gun_hint_burst"; break;
    case ShootType::Auto: icon = &spriteAuto, hint = "gun_hint_auto"; break;
    case ShootType::Shake:
        icon = &spriteShake;
        // A phone is shaken; on a desktop the S key or a fast flick of the mouse stands in.
        hint = hasAccelerometer ? "gun_hint_shake" : "gun_hint_shake_desktop";
        break;
    }
    if (engine::Image* trigger = imgTrigger.Get()) trigger->sprite = *icon;
    if (engine::Text* text = txtFireHint.Get()) LocalizedText::Bind(*text, hint);
}

void FireModeLooks::ShowModeToggles(ShootType mode, engine::Toggle* single, engine::Toggle* burst,
                                    engine::Toggle* autoFire, engine::Toggle* shake) {
    const std::pair<engine::Toggle*, ShootType> toggles[] = {
        {single, ShootType::Single}, {burst, ShootType::Burst}, {autoFire, ShootType::Auto}, {shake, ShootType::Shake}};
    for (auto [toggle, shows] : toggles)   // off first, so that a group never sees two on
        if (toggle && shows != mode) toggle->SetIsOnWithoutNotify(false);
    for (auto [toggle, shows] : toggles)
        if (toggle && shows == mode) toggle->SetIsOnWithoutNotify(true);
}

}  // namespace propbox
