/*
 * Fades and tints give the tween a pointer to the field itself; the fill goes through a getter and
 * a setter, so each value can be clamped as it is written.
 */
#include "engine/ui/UiTweens.h"

namespace engine::Tweens {

using detail::On;

using detail::InPlace;

TweenHandle Fade(CanvasGroup& g, float to, float d) { return InPlace(g, &g.alpha, to, d); }
TweenHandle Fade(Graphic& g, float to, float d) { return InPlace(g, &g.color.a, to, d); }
TweenHandle Tint(Graphic& g, Color to, float d) { return InPlace(g, &g.color, to, d); }
TweenHandle FillAmount(Image& i, float to, float d) {
    return On<float>(i, [](Image& x) { return x.fillAmount; }, [](Image& x, const float& v) { x.fillAmount = Mathf::Clamp01(v); }, to, d);
}

}  // namespace engine::Tweens
