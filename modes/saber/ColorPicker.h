// ColorPicker.h — the colour bar's picture and slider: whenever the slider's value changes, the
// colour of the picture under the slider's handle is read and handed to the owning ColorSlider.
// The picture must be readable (generated pixels); a picture that is not gives no colour.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Slider.h"

namespace propbox {

class ColorSlider;

class ColorPicker : public engine::Component {
    PROPBOX_TYPE_NAME(ColorPicker)
public:
    engine::Handle<ColorSlider> colorSlider;          // the owner, set by it
    engine::Handle<engine::RectTransform> rect;       // this picker's rectangle
    engine::Handle<engine::Slider> slider;            // authored
    engine::Color color{1, 1, 1, 1};                  // the last colour read
    engine::Handle<engine::RectTransform> handlePos;  // the slider's handle, authored
    engine::Sprite colorTexture;                      // the picture of this object's image, when readable
    bool wrapEdge = false;                            // the picture's edge rule past its last pixel: wrap, else clamp

    void Awake() override;                            // takes the rectangle and the picture, listens to the slider
    void SetColorSlider(ColorSlider* owner);
    void SetSliderValue(float value);
    void SetSliderValueWithoutNotify(float value);   // moves the handle only
    // Moves the handle to `value` and reads the colour there, even when it rests there already.
    void PickAt(float value);
    // Reads the colour under the handle and hands it on; called on every change of the slider.
    void OnSliderChanged(float sliderValue);
    // The picture's pixel at (column, row), row 0 the bottom, past the edges by the edge rule.
    engine::Color ReadPixel(int column, int row) const;

private:
    bool listening_ = false;
};

}  // namespace propbox
