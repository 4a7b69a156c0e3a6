// SlideMath.h — shared geometry of sliders and scrollbars: the axis of a direction and the
// normalised place of a screen point along a slide area.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace engine::slide {

inline int AxisOf(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
inline bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// The pointer in `area`'s local space, minus the grab offset.
Vector2 LocalPointer(const RectTransform& area, Vector2 screen, Vector2 grabOffset);
// 0 at the start of the area, 1 at its end, for a local point (unclamped).
float Fraction(const RectTransform& area, Vector2 local, SlideDirection d);
// Centre of `child`'s rectangle in `area`'s local space.
Vector2 CentreIn(const RectTransform& area, const RectTransform& child);
// The parent rectangle the handle slides in, else `fallback`'s own.
RectTransform* TrackOf(const RectTransform* handle, RectTransform* fallback);
// A press on the handle grabs it: `offset` is the pointer's distance from the handle's centre
// and the result true. A press elsewhere gives false and a zero offset.
bool GrabHandle(const RectTransform& track, const RectTransform* handle, Vector2 screen, Vector2& offset);
// Sets `rt`'s anchors to span [lo, hi] along the direction's axis (flipped when reversed)
// and the whole of the cross axis.
void SetSpan(RectTransform& rt, SlideDirection d, float lo, float hi);

}  // namespace engine::slide
