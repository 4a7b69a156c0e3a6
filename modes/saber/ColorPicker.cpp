/*
 * Turns the position of the slider's handle into a colour. A slider change, or PickAt directly,
 * ends in OnSliderChanged, which carries the handle's centre through screen space into the
 * picture's rectangle, picks a column and row there, reads that pixel and passes it to the owner
 * along with the slider value. The colour follows from where the handle sits, not from the value,
 * so the handle has to be moved first. Without a readable picture nothing is handed on.
 */
#include "modes/saber/ColorPicker.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/rules/SaberRules.h"

namespace propbox {

void ColorPicker::Awake() {
    if (!rect) rect = GetSceneObject().GetRectTransform();
    if (!colorTexture)
        if (auto* image = GetSceneObject().GetComponent<engine::Image>()) {
            const engine::Sprite& s = image->sprite;
            // ReadPixel indexes the pixel array directly, so its length must match the size
            // exactly: a 4 by 3 picture needs 12 entries.
            if (s && s->svg.empty() && s->pixelWidth > 0 && s->pixelHeight > 0 &&
                s->rgba.size() == size_t(s->pixelWidth) * size_t(s->pixelHeight))
                colorTexture = s;
            else
                engine::Log::Warning("ColorPicker {0}: its picture is not readable; the bar gives no colour", Name());
        }
    // The flag keeps a repeated Awake from adding a second listener, which would read every change
    // twice.
    if (!listening_ && slider) {
        slider->onValueChanged.AddListener([this](float v) { OnSliderChanged(v); });
        listening_ = true;
    }
}

void ColorPicker::SetColorSlider(ColorSlider* owner) { colorSlider = owner; }

void ColorPicker::SetSliderValue(float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

void ColorPicker::SetSliderValueWithoutNotify(float value) {
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

void ColorPicker::PickAt(float value) {
    engine::Slider* s = slider.Get();
    if (!s) return;
    // Moving the handle silently and then calling the reader gives one read, whether or not the
    // value changed.
    s->SetValueWithoutNotify(value);
    OnSliderChanged(s->Value());
}

engine::Color ColorPicker::ReadPixel(int column, int row) const {
    const engine::SpriteData& d = *colorTexture;
    column = saber_rules::EdgeIndex(column, d.pixelWidth, wrapEdge);
    row = saber_rules::EdgeIndex(row, d.pixelHeight, wrapEdge);
    // Rows count from the bottom but are stored from the top: with height 4, row 0 reads stored
    // row 3.
    const uint32_t px = d.rgba[size_t(d.pixelHeight - 1 - row) * size_t(d.pixelWidth) + size_t(column)];   // stored top row first
    return engine::Color::FromBytes(uint8_t(px >> 24), uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px));
}

void ColorPicker::OnSliderChanged(float sliderValue) {
    engine::Log::Debug("1 : update color {0}", sliderValue);
    engine::RectTransform* area = rect.Get();
    engine::RectTransform* handle = handlePos.Get();
    if (!colorTexture || !area || !handle) return;
    // Where the handle's centre falls in the picture, (0, 0) its lower-left corner.
    const engine::Vector2 screen = engine::Canvas::LocalToScreen(*handle, handle->GetRect().Center());
    const engine::Vector2 local = engine::Canvas::ScreenToLocal(*area, screen);
    const engine::Rect r = area->GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    // A handle centre past the picture's edge counts as the edge: with r.x -50 and width 100,
    // local.x -60 gives -0.1, clamped to 0.
    const float u = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    const float v = std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f);
    const int column = saber_rules::SampleIndex(u, colorTexture->pixelWidth);
    const int row = saber_rules::SampleIndex(v, colorTexture->pixelHeight);
    color = ReadPixel(column, row);
    engine::Log::Debug("1 : color ");
    if (ColorSlider* owner = colorSlider.Get()) owner->SetColor(color, sliderValue);
}

}  // namespace propbox
