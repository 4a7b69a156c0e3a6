/*
 * Each helper passes InPlace a component and the address of one of its fields; Fade drives alpha
 * alone, Tint the whole colour including alpha.
 */
#include "engine/world/WorldTweens.h"

namespace engine::Tweens {

using detail::InPlace;

TweenHandle Fade(SpriteRenderer& s, float to, float d) { return InPlace(s, &s.color.a, to, d); }
TweenHandle Tint(SpriteRenderer& s, Color to, float d) { return InPlace(s, &s.color, to, d); }
TweenHandle OrthoSize(Camera& c, float to, float d) { return InPlace(c, &c.orthographicSize, to, d); }
TweenHandle BackgroundColor(Camera& c, Color to, float d) { return InPlace(c, &c.backgroundColor, to, d); }

}  // namespace engine::Tweens
