#include "modes/gun/FireEvent.h"

#include "modes/gun/ScreenInGameGun.h"
#include "ui/UIManager.h"

namespace propbox {

void FireEvent::Start() {
    if (!screenInGameGun && UIManager::HasInstance()) screenInGameGun = UIManager::Instance()->GetScreen<ScreenInGameGun>();
    if (!screenInGameGun) engine::Log::Error("FireEvent: no in-game gun screen to fire through");
}

void FireEvent::OnPointerDown(engine::PointerEventData&) {
    if (ScreenInGameGun* s = screenInGameGun.Get()) {
        s->OnShootClick();
        s->OnShootPress();
    }
}

void FireEvent::OnPointerUp(engine::PointerEventData&) {
    if (ScreenInGameGun* s = screenInGameGun.Get()) s->OnPressUp();
}

}  // namespace propbox
