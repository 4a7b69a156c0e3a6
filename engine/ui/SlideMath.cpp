/*
 * Converts between screen points, fractions of a slide area and anchor spans, giving sliders and
 * scrollbars one set of direction rules. Fraction flips reversed directions on the way from point
 * to value and SetSpan on the way back to anchors; the two must stay mirror images, or a dragged
 * handle would part from the pointer.
 */
#include "engine/ui/SlideMath.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace slide {

Vector2 LocalPointer(const RectTransform& area, Vector2 screen, Vector2 grabOffset) {
    return Canvas::ScreenToLocal(area, screen) - grabOffset;
}

float Fraction(const RectTransform& area, Vector2 local, SlideDirection d) {
    int axis = AxisOf(d);
    Rect r = area.GetRect();
    float start = axis == 0 ? r.xMin() : r.yMin();
    float size = axis == 0 ? r.width : r.height;
    // In an area from -100, 200 wide, x = 50 gives 0.75, or 0.25 when reversed. An area without
    // size skips the division.
    float t = size > 0 ? (engine::AxisOf(local, axis) - start) / size : 0;
    return Reversed(d) ? 1 - t : t;
}

Vector2 CentreIn(const RectTransform& area, const RectTransform& child) {
    Vector2 c = child.GetRect().Center();
    return Vector2(area.InverseTransformPoint(child.TransformPoint({c.x, c.y, 0})));
}

void SetSpan(RectTransform& rt, SlideDirection d, float lo, float hi) {
    int axis = AxisOf(d);
    if (Reversed(d)) {
        // Mirrors the span and keeps lo below hi: 0.1–0.3 becomes 0.7–0.9.
        float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    Vector2 mn{0, 0}, mx{1, 1};
    SetAxis(mn, axis, lo);
    SetAxis(mx, axis, hi);
    // Controls call this every LateUpdate, so unchanged anchors are not set again.
    if (rt.AnchorMin() != mn || rt.AnchorMax() != mx) rt.SetAnchors(mn, mx);
}

RectTransform* TrackOf(const RectTransform* handle, RectTransform* fallback) {
    if (handle)
        if (auto* p = dynamic_cast<RectTransform*>(handle->Parent())) return p;
    return fallback;
}

bool GrabHandle(const RectTransform& track, const RectTransform* handle, Vector2 screen, Vector2& offset) {
    offset = {};
    if (!handle || !Canvas::ContainsScreenPoint(*handle, screen)) return false;
    offset = Canvas::ScreenToLocal(track, screen) - CentreIn(track, *handle);
    return true;
}

}  // namespace slide

}  // namespace engine
