#include "modes/gun/FireModeLooks.h"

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

}  // namespace propbox
