#include "engine/world/WorldTweens.h"

namespace engine::Tweens {

using detail::On;

TweenHandle Fade(SpriteRenderer& s, float to, float d) {
    return On<float>(s, [](SpriteRenderer& x) { return x.color.a; }, [](SpriteRenderer& x, const float& v) { x.color.a = v; }, to, d);
}
TweenHandle Tint(SpriteRenderer& s, Color to, float d) {
    return On<Color>(s, [](SpriteRenderer& x) { return x.color; }, [](SpriteRenderer& x, const Color& v) { x.color = v; }, to, d);
}
TweenHandle OrthoSize(Camera& c, float to, float d) {
    return On<float>(c, [](Camera& x) { return x.orthographicSize; }, [](Camera& x, const float& v) { x.orthographicSize = v; }, to, d);
}
TweenHandle BackgroundColor(Camera& c, Color to, float d) {
    return On<Color>(c, [](Camera& x) { return x.backgroundColor; }, [](Camera& x, const Color& v) { x.backgroundColor = v; }, to, d);
}

}  // namespace engine::Tweens
