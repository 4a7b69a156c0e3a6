/*
 * Derives one of four states from the pointer flags and interactability, and tints the target
 * graphic to match. Pointer events update the flags and call ApplyState with no elapsed time,
 * which can start a fade but not advance it. LateUpdate advances it on unscaled time and also
 * picks up changes that come without an event, such as a canvas group switched off. Subclass hooks
 * run after the tint is updated.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIKinds.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::StateOf(GetTransform()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over the pointer flags. Pressed needs both, so sliding off a held control
    // shows Normal and sliding back shows Pressed again.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    for (auto& c : GetSceneObject().Components())
        if ((uikind::Of(*c) & uikind::Graphic) && !c->IsDestroying()) return static_cast<Graphic*>(c.get());
    return nullptr;
}

void Selectable::OnEnable() {
    ApplyState(true, 0);
    OnSelectableEnable();
}

void Selectable::OnDisable() {
    // Without this a control disabled in mid-press would come back pressed. A pointer-up that
    // arrives later finds no press and skips OnRelease.
    pointerDown_ = pointerInside_ = false;
    ApplyState(true, 0);
    OnSelectableDisable();
}

void Selectable::LateUpdate() {
    ApplyState(false, GetSceneObject().GetEngine().GetTime().unscaledDeltaTime);
    OnSelectableLateUpdate();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyState(false, 0);
    OnPress(e);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Remembered before clearing, so OnRelease follows only a press that was accepted, and already
    // sees IsPointerDown() as false.
    bool was = pointerDown_;
    pointerDown_ = false;
    ApplyState(false, 0);
    if (was) OnRelease(e);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false, 0);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false, 0);
}

void Selectable::ApplyState(bool instant, float dt) {
    Graphic* g = TargetGraphic();
    // When the target changes, the old graphic gets its white back and the new one takes its
    // colour at once instead of fading.
    if (tinted_.Get() != g) {
        if (Graphic* old = tinted_.Get()) old->stateColor = Color::White();
        tinted_ = g;
        instant = true;
    }
    if (!g || transition != Transition::ColorTint) {
        // White is restored once, on leaving the tint; applied_ then keeps later frames from
        // writing stateColor.
        if (g && applied_) g->stateColor = Color::White();
        applied_ = false;
        return;
    }
    Color target;
    switch (CurrentState()) {
    case State::Normal: target = colors.normalColor; break;
    case State::Highlighted: target = colors.highlightedColor; break;
    case State::Pressed: target = colors.pressedColor; break;
    case State::Disabled: target = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    target = {Mathf::Clamp01(target.r * m), Mathf::Clamp01(target.g * m), Mathf::Clamp01(target.b * m),
              Mathf::Clamp01(target.a * m)};
    applied_ = true;
    if (instant || colors.fadeDuration <= 0 || !IsActiveAndEnabled()) {
        g->stateColor = target;
        fading_ = false;
        fadeTo_ = target;
        return;
    }
    // Only a new target restarts the fade, and it starts from the colour now shown, so an
    // interrupted fade does not jump. With a fadeDuration of 0.1, 0.05 s later t is 0.5.
    if (target != fadeTo_) {
        fadeFrom_ = g->stateColor;
        fadeTo_ = target;
        fadeElapsed_ = 0;
        fading_ = true;
    }
    if (fading_) {
        fadeElapsed_ += dt;
        float t = Mathf::Clamp01(fadeElapsed_ / colors.fadeDuration);
        g->stateColor = Color::Lerp(fadeFrom_, fadeTo_, t);
        if (t >= 1) fading_ = false;
    }
}

}  // namespace engine
