// SaberFire.h — the press area of the saber screen: a press lights the saber, lifting the finger
// or sliding it off the area puts it out.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace propbox {

class ScreenSaberSimulation;

class SaberFire : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerEnterHandler {
    PROPBOX_TYPE_NAME(SaberFire)
public:
    engine::Handle<ScreenSaberSimulation> screenSaberSimulation;   // authored, or found before the first frame

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    bool IsHeld() const { return held_; }   // a finger went down here and is still on the area

private:
    bool held_ = false;
};

}  // namespace propbox
