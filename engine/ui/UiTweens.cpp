#include "engine/ui/UiTweens.h"

namespace engine::Tweens {

using detail::On;

TweenHandle Fade(CanvasGroup& g, float to, float d) {
    return On<float>(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& v) { x.alpha = v; }, to, d);
}
TweenHandle Fade(Graphic& g, float to, float d) {
    return On<float>(g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, const float& v) { x.color.a = v; }, to, d);
}
TweenHandle Tint(Graphic& g, Color to, float d) {
    return On<Color>(g, [](Graphic& x) { return x.color; }, [](Graphic& x, const Color& v) { x.color = v; }, to, d);
}
TweenHandle FillAmount(Image& i, float to, float d) {
    return On<float>(i, [](Image& x) { return x.fillAmount; }, [](Image& x, const float& v) { x.fillAmount = Mathf::Clamp01(v); }, to, d);
}

}  // namespace engine::Tweens
