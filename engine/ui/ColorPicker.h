// ColorPicker.h — a colour as hue, saturation and value: a saturation–value box above a hue
// bar, each with a handle, built as child Images when the picker wakes. Pressing or dragging
// either part reports the new colour through onColorChanged.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ColorPicker : public Component,
                    public IPointerDownHandler,
                    public IInitializePotentialDragHandler,
                    public IDragHandler {
public:
    bool interactable = true;
    float hueBarHeight = 96;     // canvas units, at the bottom of the picker
    float gap = 24;              // between the box and the bar
    float handleSize = 56;
    UIEvent<Color> onColorChanged;

    // SetColor moves the handles and notifies when the colour changes; SetColorWithoutNotify
    // never notifies. GetColor returns exactly the colour set (alpha included).
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    void SetColorWithoutNotify(Color c);
    float Hue() const { return h_; }          // 0–1
    float Saturation() const { return s_; }
    float Value() const { return v_; }
    void SetHsv(float h, float s, float v);   // notifies on change

    RectTransform* HueBar() const { return hueBar_.Get(); }
    RectTransform* SaturationValueBox() const { return box_.Get(); }
    RectTransform* HueHandle() const { return hueHandle_.Get(); }
    RectTransform* SaturationValueHandle() const { return boxHandle_.Get(); }

    static Color HsvToRgb(float h, float s, float v, float alpha = 1);
    static void RgbToHsv(Color c, float& h, float& s, float& v);

    void Awake() override;
    void LateUpdate() override;   // applies changed sizes
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    enum class Part { None, Hue, Box };
    bool Build();
    bool CanUse() const;
    void Apply(Part part, Vector2 screen);
    void Store(Color c, bool notify);
    void UpdateVisuals();
    void ApplySizes();

    Handle<RectTransform> hueBar_, box_, hueHandle_, boxHandle_;
    Handle<Image> boxBase_;
    Part dragging_ = Part::None;
    float h_ = 0, s_ = 0, v_ = 1;
    Color color_ = Color::White();
};

}  // namespace engine
