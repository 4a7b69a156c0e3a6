// Button.h — a pressable control: a click (down and up on it without a drag) runs the onClick
// listeners while the button is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Runs the listeners as a click would (nothing when not interactable or not active).
    void Press();
};

}  // namespace engine
