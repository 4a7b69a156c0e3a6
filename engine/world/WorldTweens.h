// WorldTweens.h — tween shortcuts of world objects: sprite fades and tints, camera size and
// background colour. It brings the UI's and the transforms' shortcuts along, so one include
// serves code that tweens all three.
#pragma once

#include "engine/ui/UiTweens.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::Tweens {

TweenHandle Fade(SpriteRenderer& s, float to, float duration);
TweenHandle Tint(SpriteRenderer& s, Color to, float duration);
TweenHandle OrthoSize(Camera& c, float to, float duration);
TweenHandle BackgroundColor(Camera& c, Color to, float duration);

}  // namespace engine::Tweens
