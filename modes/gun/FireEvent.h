// FireEvent.h — the fire area's pointer receiver: a press starts a touch on the gun screen
// (one shot, a burst, or held automatic fire), the release ends it. It serves the in-game gun
// screen, or the older in-game screen when that one is wired.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace propbox {

class ScreenInGame;
class ScreenInGameGun;

class FireEvent : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    PROPBOX_TYPE_NAME(FireEvent)
public:
    engine::Handle<ScreenInGameGun> screenInGameGun;   // authored, or found before the first frame
    engine::Handle<ScreenInGame> screenInGame;         // authored on the older screen's fire area

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace propbox
