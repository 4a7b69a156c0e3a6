// SwipeMenu.h — a drag handler over a four-page scrollbar: while held it remembers the value;
// a drag event after the release moves the value a tenth of the way to the nearest page.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"

namespace propbox {

class SwipeMenu : public engine::Component, public engine::IDragHandler {
public:
    engine::Handle<engine::Scrollbar> scrollbar;   // authored
    float remembered = 0;

    void OnDrag(engine::PointerEventData& e) override;
};

}  // namespace propbox
