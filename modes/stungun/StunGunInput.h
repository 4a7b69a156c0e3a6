// StunGunInput.h — the trigger area: a press starts the discharge unless the charge is being
// refilled; lifting the finger, wherever it has slid to, stops it.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace propbox {

class StunGunInput : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    PROPBOX_TYPE_NAME(StunGunInput)
public:
    bool powerRecharging = false;   // while true a press is ignored

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace propbox
