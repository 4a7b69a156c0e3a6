/*
 * Stands between the colour bar's picker and whoever wants the colour: slider requests go down to
 * the picker, and the colour it reads comes back through SetColor to the listeners. Awake makes
 * that return path by registering this object as the picker's owner.
 */
#include "modes/saber/ColorSlider.h"

#include "engine/ui/UiTweens.h"
#include "modes/saber/ColorPicker.h"

namespace propbox {

void ColorSlider::Awake() {
    if (ColorPicker* p = colorPicker.Get()) p->SetColorSlider(this);
}

void ColorSlider::SetColor(engine::Color c, float sliderValue) {
    color = c;
    // A listener may change the list; the call goes on with the list as it was.
    const size_t n = OnColorChange.size();
    // The two bounds do different jobs: n leaves out listeners added during the call, and the live
    // size stops the loop if the list shrinks below i.
    for (size_t i = 0; i < n && i < OnColorChange.size(); ++i)
        if (OnColorChange[i]) OnColorChange[i](c, sliderValue);
}

void ColorSlider::SetSliderValue(float value) {
    if (ColorPicker* p = colorPicker.Get()) p->SetSliderValue(value);
}

void ColorSlider::SetSliderValueWithoutNotify(float value) {
    if (ColorPicker* p = colorPicker.Get()) p->SetSliderValueWithoutNotify(value);
}

void ColorSlider::PickAt(float value) {
    if (ColorPicker* p = colorPicker.Get()) p->PickAt(value);
}

void ColorSlider::TurnOffSlider() {
    engine::RectTransform* rt = GetSceneObject().GetRectTransform();
    if (!rt) return;
    // Ends a tween still running on the panel, so that two do not drive its position at once.
    engine::Tweens::Kill(*rt);
    engine::Tweens::AnchorPosX(*rt, 217, 0.5f);
}

}  // namespace propbox
