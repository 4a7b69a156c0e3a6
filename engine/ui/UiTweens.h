// UiTweens.h — tween shortcuts of UI elements: canvas group and graphic fades, graphic tints and
// image fills, targeted at the component they change like the transform shortcuts of
// engine/core/Tweens.h, which this header brings along.
#pragma once

#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::Tweens {

TweenHandle Fade(CanvasGroup& g, float to, float duration);
TweenHandle Fade(Graphic& g, float to, float duration);
TweenHandle Tint(Graphic& g, Color to, float duration);
TweenHandle FillAmount(Image& i, float to, float duration);   // kept within 0..1

}  // namespace engine::Tweens
