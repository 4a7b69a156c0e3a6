/*
 * Forwards presses and releases of the fire area to one gun screen; screenInGame wins when both
 * are set.
 */
#include "modes/gun/FireEvent.h"

#include "engine/core/Assert.h"
#include "modes/gun/ScreenInGame.h"
#include "modes/gun/ScreenInGameGun.h"
#include "ui/UIManager.h"

namespace propbox {

void FireEvent::Start() {
    // The older screen suffices alone, so the lookup and the assertion are skipped.
    if (screenInGame) return;
    if (!screenInGameGun && UIManager::HasInstance()) screenInGameGun = UIManager::Instance()->GetScreen<ScreenInGameGun>();
    PROPBOX_ASSERT(screenInGameGun, "a fire area fires through the in-game gun screen of its scene");
}

void FireEvent::OnPointerDown(engine::PointerEventData&) {
    if (ScreenInGame* s = screenInGame.Get()) {
        s->OnShootClick();
        s->OnShootPress();
        return;
    }
    if (ScreenInGameGun* s = screenInGameGun.Get()) {
        s->OnShootClick();
        s->OnShootPress();
    }
}

void FireEvent::OnPointerUp(engine::PointerEventData&) {
    // Same precedence as in OnPointerDown, so the release reaches the screen that got the press.
    if (ScreenInGame* s = screenInGame.Get()) {
        s->OnPressUp();
        return;
    }
    if (ScreenInGameGun* s = screenInGameGun.Get()) s->OnPressUp();
}

}  // namespace propbox
