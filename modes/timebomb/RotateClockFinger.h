// RotateClockFinger.h — the clock dial's finger: a touch that lands on the dial and is dragged
// round its ring sets the bomb's seconds, one per 6° mark clockwise from 12 o'clock; while the
// bomb counts down, the finger follows the whole seconds left. The dial's start control arms
// the bomb and stays off while it runs. When the bomb is set up again (InitBomb) the finger
// goes back to the bomb's time.
//
// The finger's object is a square over the dial, centred on the dial's centre (its parent's
// pivot) and turned with the finger; the hand's picture is its child. Distances are in the
// parent's units (the 1080×1920 canvas at scale 1), so the ring fits the drawn dial at any
// window size.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "modes/timebomb/BombSetup.h"

namespace propbox {

class RotateClockFinger : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    PROPBOX_TYPE_NAME(RotateClockFinger)
public:
    float maxDistance = 0, minDistance = 0;   // authored: the ring a touch must be on
    float angle = 0;                          // the last dial angle (6° sectors)
    int step = 0;                             // the second the finger points at
    engine::Handle<TimeBomb::BombSetup> bombSetup;
    engine::Handle<engine::Button> startButton;   // authored: the dial's start control

    void StartClockBomb();

    void Start() override;
    void Update() override;
    // While dragged; an armed bomb's own frames turn it.
    double NextFrameNeeded() const override { return held_ ? 0 : kNoFrameNeeded; }
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override { held_ = false; }

    // One drag step at a screen point (pixels, origin top-left): nothing off the ring.
    void DragTo(engine::Vector2 screen);

private:
    void Turn(long second);
    void OnInitBomb(std::any);
    bool held_ = false;   // a touch that began on the dial is down
    bool listening_ = false;
};

}  // namespace propbox
