/*
 * Builds a clipping child with a gradient band inside, then slides the band across by
 * interpolating its position over unscaled time. Play resets the clock and shows the first
 * position; Update moves the band and, when a sweep ends, either stops or enters a wait that ends
 * in another Play. elapsed_ times both sweep and wait, so each change of phase zeroes it. The
 * band's image is enabled only by Apply and disabled between sweeps.
 */
#include "engine/ui/ShineEffect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
// Built on the first call and shared by all effects. It is white, fading to transparent at both
// sides, so the image colour sets the tint.
const Sprite& BandSprite() {
    static const Sprite s = MakeSvgSprite("ShineBand", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">
<stop offset="0%" stop-color="#FFFFFF" stop-opacity="0"/>
<stop offset="50%" stop-color="#FFFFFF" stop-opacity="1"/>
<stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/>
</linearGradient></defs>
<rect x="0" y="0" width="64" height="64" fill="url(#g)"/></svg>)SVG", 64, 64);
    return s;
}
}  // namespace

bool ShineEffect::Build() {
    // The band handle marks the build as done, so Play can call this again, or before Awake,
    // without adding a second pair of children.
    if (band_) return true;
    RectTransform* rt = GetSceneObject().GetRectTransform();
    if (!rt) {
        Log::Error("ShineEffect on {0} needs a UI element", Name());
        return false;
    }
    Engine& e = GetSceneObject().GetEngine();
    SceneObject& mask = e.CreateUIObject("ShineMask", rt);
    mask.GetRectTransform()->Stretch();
    mask.AddComponent<RectMask>();
    // Keeps a layout group on the element from arranging the mask among its content.
    mask.AddComponent<LayoutElement>().ignoreLayout = true;
    SceneObject& band = e.CreateUIObject("ShineBand", &mask.GetTransform());
    RectTransform* brt = band.GetRectTransform();
    // With the left edge as anchor and a centred pivot, an anchored x of 0 puts the band's centre
    // on the element's left edge; the sweep's end points in Apply rely on this.
    brt->SetAnchors({0, 0.5f}, {0, 0.5f});
    brt->SetPivot({0.5f, 0.5f});
    Image& img = band.AddComponent<Image>();
    img.sprite = BandSprite();
    img.raycastTarget = false;
    img.SetEnabled(false);
    mask_ = mask.GetRectTransform();
    band_ = &img;
    return true;
}

Image* ShineEffect::Band() const { return band_.Get(); }

float ShineEffect::Progress() const {
    // During the wait elapsed_ counts the delay, not the sweep, so it must not be read as
    // progress.
    if (!playing_ || waiting_) return 0;
    return duration > 0 ? Mathf::Clamp01(elapsed_ / duration) : 1.0f;
}

void ShineEffect::Awake() { Build(); }

void ShineEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ShineEffect::OnDisable() { Stop(); }

void ShineEffect::Play() {
    if (!Build()) return;
    playing_ = true;
    waiting_ = false;
    elapsed_ = 0;
    if (RectTransform* m = mask_.Get()) m->SetAsLastSibling();   // over content added since
    Apply();
}

void ShineEffect::Stop() {
    playing_ = waiting_ = false;
    elapsed_ = 0;
    if (Image* b = band_.Get()) b->SetEnabled(false);
}

void ShineEffect::Update() {
    if (!playing_) return;
    elapsed_ += GetSceneObject().GetEngine().GetTime().unscaledDeltaTime;
    if (waiting_) {
        if (elapsed_ >= loopDelay) Play();
        return;
    }
    if (elapsed_ >= duration) {
        if (loop) {
            waiting_ = true;
            elapsed_ = 0;
            if (Image* b = band_.Get()) b->SetEnabled(false);
        } else {
            Stop();
        }
        return;
    }
    Apply();
}

void ShineEffect::Apply() {
    Image* b = band_.Get();
    RectTransform* m = mask_.Get();
    if (!b || !m) return;
    Vector2 size = m->Size();
    float w = std::max(1.0f, size.x * bandWidth);
    float h = size.y * 1.5f;
    // Sideways reach of the tilted band's ends, added so that the sweep starts and finishes out of
    // sight. For a 200 by 100 element with the default width and angle, w is 60, h is 150 and lean
    // about 27.3, so the centre runs from -57.3 to 257.3.
    float lean = std::fabs(std::tan(angle * Mathf::Deg2Rad)) * h * 0.5f;
    RectTransform* brt = b->GetSceneObject().GetRectTransform();
    brt->SetSizeDelta({w, h});
    float from = -w * 0.5f - lean, to = size.x + w * 0.5f + lean;
    brt->SetAnchoredPosition({Mathf::Lerp(from, to, Progress()), 0});
    brt->SetLocalEulerAngles({0, 0, -angle});
    b->color = color;
    b->SetEnabled(true);
}

}  // namespace engine
