/*
 * Builds a colour picker from a saturation/value box and a hue bar, and turns presses and drags on
 * them into a colour. A pointer position becomes a fraction of the part pressed, then new HSV
 * values, then an RGB colour that is stored, shown by the handles and announced to listeners. HSV
 * is kept beside the colour because RGB cannot hold a hue for greys. Setting a colour from outside
 * takes the reverse path, through RgbToHsv, before the same store step.
 */
#include "engine/ui/ColorPicker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// The gradient starts at the top left corner, so x2 and y2 choose its direction: 100% and 0% run
// left to right, 0% and 100% top to bottom.
Sprite SvgGradient(const char* name, const char* x2, const char* y2, const char* stops) {
    std::string svg = std::string(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"><defs><linearGradient id="g" x1="0%" y1="0%" x2=")SVG") +
                      x2 + "\" y2=\"" + y2 + "\">" + stops +
                      R"SVG(</linearGradient></defs><rect x="0" y="0" width="64" height="64" fill="url(#g)"/></svg>)SVG";
    return MakeSvgSprite(name, std::move(svg), 64, 64);
}

const Sprite& HueSprite() {
    // The stops sit at sixths of the width to match the sectors of HsvToRgb, and red stands at
    // both ends because hue wraps around.
    static const Sprite s = SvgGradient("ColorPickerHue", "100%", "0%",
        R"SVG(<stop offset="0%" stop-color="#FF0000"/><stop offset="16.667%" stop-color="#FFFF00"/><stop offset="33.333%" stop-color="#00FF00"/><stop offset="50%" stop-color="#00FFFF"/><stop offset="66.667%" stop-color="#0000FF"/><stop offset="83.333%" stop-color="#FF00FF"/><stop offset="100%" stop-color="#FF0000"/>)SVG");
    return s;
}
// Saturation: white on the left fading to clear on the right, over the pure hue.
const Sprite& WhiteSprite() {
    static const Sprite s = SvgGradient("ColorPickerWhite", "100%", "0%",
        R"SVG(<stop offset="0%" stop-color="#FFFFFF" stop-opacity="1"/><stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/>)SVG");
    return s;
}
// Value: clear at the top darkening to black at the bottom (SVG y grows downwards).
const Sprite& BlackSprite() {
    static const Sprite s = SvgGradient("ColorPickerBlack", "0%", "100%",
        R"SVG(<stop offset="0%" stop-color="#000000" stop-opacity="0"/><stop offset="100%" stop-color="#000000" stop-opacity="1"/>)SVG");
    return s;
}

Image& AddImage(SceneObject& o, const Sprite& sprite, bool raycast) {
    Image& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.raycastTarget = raycast;
    return img;
}
}  // namespace

Color ColorPicker::HsvToRgb(float h, float s, float v, float alpha) {
    // Hue wraps instead of clamping: 1 becomes 0 and 1.25 becomes 0.25.
    h = h - std::floor(h);
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    float sector = h * 6;
    // With h 0.25 and s and v at 1, sector is 1.5, so i is 1, f is 0.5 and the result is (0.5, 1,
    // 0). The modulo covers a tiny negative hue that rounds up to exactly 1.
    int i = int(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

// For greys h is left untouched, so the caller must pass in a hue that already holds a value.
void ColorPicker::RgbToHsv(Color c, float& h, float& s, float& v) {
    float r = Mathf::Clamp01(c.r), g = Mathf::Clamp01(c.g), b = Mathf::Clamp01(c.b);
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) return;   // grey: the hue stays as it was
    float hue;
    if (mx == r) hue = (g - b) / d;
    else if (mx == g) hue = 2 + (b - r) / d;
    else hue = 4 + (r - g) / d;
    hue /= 6;
    // Reds leaning to magenta come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to 0.917.
    h = hue < 0 ? hue + 1 : hue;
}

bool ColorPicker::Build() {
    // Both Awake and OnPointerDown call this, so a finished build must return early or the
    // children would be created twice.
    if (box_ && hueBar_) return true;
    RectTransform* rt = GetSceneObject().GetRectTransform();
    if (!rt) {
        Log::Error("ColorPicker on {0} needs a UI element", Name());
        return false;
    }
    Engine& e = GetSceneObject().GetEngine();

    SceneObject& box = e.CreateUIObject("SaturationValue", rt);
    box.GetRectTransform()->Stretch();
    box.GetRectTransform()->SetOffsetMin({0, hueBarHeight + gap});
    boxBase_ = &AddImage(box, nullptr, true);
    // White goes on before black, which makes the blend equal HsvToRgb: over red at s 0.5 and v
    // 0.5, white gives (1, 0.5, 0.5) and black halves it to (0.5, 0.25, 0.25). The layers take no
    // raycasts, leaving the base image as the target.
    for (auto [name, sprite] : {std::pair{"White", &WhiteSprite()}, std::pair{"Black", &BlackSprite()}}) {
        SceneObject& layer = e.CreateUIObject(name, &box.GetTransform());
        layer.GetRectTransform()->Stretch();
        AddImage(layer, *sprite, false);
    }
    SceneObject& boxHandle = e.CreateUIObject("Handle", &box.GetTransform());
    boxHandle.GetRectTransform()->SetSizeDelta({handleSize, handleSize});
    AddImage(boxHandle, nullptr, false).cornerRadius = handleSize * 0.5f;

    SceneObject& bar = e.CreateUIObject("Hue", rt);
    RectTransform* brt = bar.GetRectTransform();
    brt->SetAnchors({0, 0}, {1, 0});
    brt->SetPivot({0.5f, 0});
    brt->SetSizeDelta({0, hueBarHeight});
    brt->SetAnchoredPosition({0, 0});
    AddImage(bar, HueSprite(), true);
    SceneObject& hueHandle = e.CreateUIObject("Handle", &bar.GetTransform());
    hueHandle.GetRectTransform()->SetSizeDelta({24, 16});
    AddImage(hueHandle, nullptr, false).cornerRadius = 8;

    box_ = box.GetRectTransform();
    boxHandle_ = boxHandle.GetRectTransform();
    hueBar_ = brt;
    hueHandle_ = hueHandle.GetRectTransform();
    UpdateVisuals();
    return true;
}

void ColorPicker::Awake() { Build(); }

void ColorPicker::LateUpdate() { ApplySizes(); }

// Follows size fields changed after the build. Each value is compared first, so an unchanged
// layout is not set again every frame.
void ColorPicker::ApplySizes() {
    if (RectTransform* box = box_.Get(); box && box->OffsetMin().y != hueBarHeight + gap)
        box->SetOffsetMin({0, hueBarHeight + gap});
    if (RectTransform* bar = hueBar_.Get(); bar && bar->SizeDelta().y != hueBarHeight)
        bar->SetSizeDelta({0, hueBarHeight});
    if (RectTransform* h = boxHandle_.Get(); h && h->SizeDelta() != Vector2{handleSize, handleSize}) {
        h->SetSizeDelta({handleSize, handleSize});
        if (auto* img = h->GetSceneObject().GetComponent<Image>()) img->cornerRadius = handleSize * 0.5f;
    }
}

void ColorPicker::UpdateVisuals() {
    if (Image* base = boxBase_.Get()) base->color = HsvToRgb(h_, 1, 1);
    if (RectTransform* h = boxHandle_.Get()) {
        // Anchors are fractions of the box, so the handle keeps its place when the box is resized.
        h->SetAnchors({s_, v_}, {s_, v_});
        h->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* h = hueHandle_.Get()) {
        h->SetAnchors({h_, 0}, {h_, 1});
        h->SetAnchoredPosition({0, 0});
    }
}

void ColorPicker::Store(Color c, bool notify) {
    bool changed = c != color_;
    color_ = c;
    // Runs even when the colour is equal: at saturation 0 a new hue gives the same grey, yet the
    // hue handle must move. Listeners are called last, so they find the new colour already stored.
    UpdateVisuals();
    if (changed && notify) onColorChanged.Invoke(c);
}

void ColorPicker::SetColor(Color c) {
    RgbToHsv(c, h_, s_, v_);
    Store(c, true);
}

void ColorPicker::SetColorWithoutNotify(Color c) {
    RgbToHsv(c, h_, s_, v_);
    Store(c, false);
}

void ColorPicker::SetHsv(float h, float s, float v) {
    // NaN is refused before it can be stored or reach the int conversion in HsvToRgb, which is
    // undefined for it.
    if (std::isnan(h) || std::isnan(s) || std::isnan(v)) return;
    h_ = Mathf::Clamp01(h);
    s_ = Mathf::Clamp01(s);
    v_ = Mathf::Clamp01(v);
    // The HSV values are kept as given rather than read back from RGB, so dragging down to black
    // loses neither hue nor saturation. Alpha carries over from the current colour.
    Store(HsvToRgb(h_, s_, v_, color_.a), true);
}

bool ColorPicker::CanUse() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(GetTransform()).interactable;
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
    // Cleared first, so a refused press, or one in the gap between the parts, leaves later drags
    // without effect.
    dragging_ = Part::None;
    if (!CanUse() || !Build()) return;
    if (Canvas::ContainsScreenPoint(*hueBar_, e.position)) dragging_ = Part::Hue;
    else if (Canvas::ContainsScreenPoint(*box_, e.position)) dragging_ = Part::Box;
    Apply(dragging_, e.position);
}

// The press itself already picks a colour, so the drag need not wait for a threshold distance.
void ColorPicker::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void ColorPicker::OnDrag(PointerEventData& e) {
    // The part chosen at the press stays in force when the pointer leaves it; Apply then clamps to
    // the nearest edge.
    if (CanUse()) Apply(dragging_, e.position);
}

void ColorPicker::Apply(Part part, Vector2 screen) {
    RectTransform* area = part == Part::Hue ? hueBar_.Get() : part == Part::Box ? box_.Get() : nullptr;
    if (!area) return;
    Rect r = area->GetRect();
    Vector2 local = Canvas::ScreenToLocal(*area, screen);
    // r.x is the left edge measured from the pivot: with r.x -200, width 400 and local.x 100, fx
    // is 300 / 400 = 0.75. An empty rectangle gives 0 instead of dividing by zero.
    float fx = r.width > 0 ? Mathf::Clamp01((local.x - r.x) / r.width) : 0;
    float fy = r.height > 0 ? Mathf::Clamp01((local.y - r.y) / r.height) : 0;
    if (part == Part::Hue) SetHsv(fx, s_, v_);
    else SetHsv(h_, fx, fy);
}

}  // namespace engine
