// Selectable.h — base of the controls: interactable (with the canvas groups above) and a tint
// of the target graphic for the normal, highlighted, pressed and disabled states. Subclasses
// extend it through the protected virtuals, never the hooks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;   // unscaled seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;   // empty: the graphic on this object, if any

    // Own flag and every canvas group above (up to one that ignores its parents).
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPointerDown() const { return pointerDown_; }
    bool IsPointerInside() const { return pointerInside_; }
    Graphic* TargetGraphic() const;

    void OnEnable() final;
    void OnDisable() final;
    void LateUpdate() final;
    // While its tint fades to a new state; a change of state comes with the frame that made it.
    double NextFrameNeeded() const override { return fading_ ? 0 : kNoFrameNeeded; }
    void OnPointerDown(PointerEventData& e) final;
    void OnPointerUp(PointerEventData& e) final;
    void OnPointerEnter(PointerEventData& e) final;
    void OnPointerExit(PointerEventData& e) final;

protected:
    virtual void OnSelectableEnable() {}
    virtual void OnSelectableDisable() {}
    virtual void OnSelectableLateUpdate() {}
    virtual void OnPress(PointerEventData&) {}     // pointer went down on an interactable control
    virtual void OnRelease(PointerEventData&) {}

private:
    void ApplyState(bool instant, float dt);   // dt advances a running fade
    bool pointerDown_ = false, pointerInside_ = false;
    Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    bool fading_ = false, applied_ = false;
    Handle<Graphic> tinted_;
};

}  // namespace engine
