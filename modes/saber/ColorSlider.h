// ColorSlider.h — the sliding colour panel: it owns the colour bar's picker and tells its
// listeners (colour, bar position) whenever the picker reads a new colour.
#pragma once

#include <functional>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class ColorPicker;

class ColorSlider : public engine::Component {
    PROPBOX_TYPE_NAME(ColorSlider)
public:
    using ColorChange = std::function<void(engine::Color color, float sliderValue)>;

    engine::Handle<ColorPicker> colorPicker;   // authored
    engine::Color color{1, 1, 1, 1};           // the last colour told
    std::vector<ColorChange> OnColorChange;

    void Awake() override;                     // hands itself to its picker, before any first frame
    void SetColor(engine::Color c, float sliderValue);   // stores the colour, then tells every listener
    engine::Color GetColor() const { return color; }
    void SetSliderValue(float value);
    void SetSliderValueWithoutNotify(float value);   // the handle moves, nobody is told
    void PickAt(float value);                        // the handle moves and the colour there is told
    void RemoveAllDelegate() { OnColorChange.clear(); }
    void TurnOffSlider();                      // slides the panel out to 217 over 0.5 s
};

}  // namespace propbox
