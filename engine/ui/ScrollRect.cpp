/*
 * Moves a content rectangle inside a viewport by drag, wheel, scrollbars, page snaps and inertia.
 * Both rectangles are compared in the viewport's local space, and Offset turns them into the
 * correction that brings the content back to the edges. Pointer handlers move the content or leave
 * a velocity or snap target behind; LateUpdate advances that motion, then informs scrollbars,
 * listeners and OnContentMoved if position or bounds changed. OnDrag and OnEndDrag do nothing
 * unless OnBeginDrag came first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// Critically damped approach of `target`; `speed` carries over between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for x >= 0, so a long frame cannot make the
    // motion blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {   // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

// How far a drag past the edge shows: less and less of the overshoot, never the view size.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 100, an overshoot of 100 shows as about 35 and one of 1000 as about 85. The
    // early return also avoids dividing by zero.
    if (viewSize <= 0) return 0;
    float shown = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -shown : shown;
}

float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float MaxOf(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetSceneObject().GetRectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    // Taking the extremes of all four transformed corners gives an upright box even when the
    // content is scaled or rotated relative to the viewport.
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->WorldToLocalMatrix();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint(corners[i]);
        if (i == 0) { x0 = x1 = p.x; y0 = y1 = p.y; }
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    Rect view = v->GetRect();
    Vector2 pivot = c->Pivot();
    // Content smaller than the view is treated as filling it, grown around its pivot. A width of
    // 60 in a view of 100 with pivot 1 moves x left by 40, so Offset holds the content against its
    // right side.
    if (b.width < view.width) {
        b.x -= (view.width - b.width) * pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        b.y -= (view.height - b.height) * pivot.y;
        b.height = view.height;
    }
    return b;
}

// Gives what must be added to `delta` to leave no gap at an edge. For a view of 0..100, content
// that would land at 10..210 yields -10, and content at -150..50 yields +50. Axes that do not
// scroll yield 0.
Vector2 ScrollRect::Offset(const Rect& cb, const Rect& vb, Vector2 delta) const {
    Vector2 off{};
    if (movementType == MovementType::Unrestricted) return off;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float mn = MinOf(cb, axis) + AxisOf(delta, axis), mx = MaxOf(cb, axis) + AxisOf(delta, axis);
        if (mn > MinOf(vb, axis)) SetAxis(off, axis, MinOf(vb, axis) - mn);
        else if (mx < MaxOf(vb, axis)) SetAxis(off, axis, MaxOf(vb, axis) - mx);
    }
    return off;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->AnchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller computed for it.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = SizeOf(cb, axis) - SizeOf(vb, axis);
    // With nothing hidden there is no range to divide by, so the answer is just 0 or 1. Otherwise
    // 0 is the left or bottom edge: content -50..250 in a view of 0..100 hides 200 and gives 0.25.
    if (hidden <= 0.001f) return MinOf(vb, axis) > MinOf(cb, axis) + 0.001f ? 1.0f : 0.0f;
    return (MinOf(vb, axis) - MinOf(cb, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
    RectTransform* c = content.Get();
    // A NaN would spread into the content's position. Other values are not clamped, so v above 1
    // or below 0 places the content past its edge.
    if (!c || std::isnan(v)) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = SizeOf(cb, axis) - SizeOf(vb, axis);
    float wantMin = MinOf(vb, axis) - v * std::max(hidden, 0.0f);
    float delta = wantMin - MinOf(cb, axis);
    if (std::fabs(delta) < 1e-4f) return;
    Vector2 p = c->AnchoredPosition();
    SetAxis(p, axis, AxisOf(p, axis) + delta);
    c->SetAnchoredPosition(p);   // explicit: moves even an axis that does not scroll by drag
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapping_ = false;
}

// ---- paging ---------------------------------------------------------------------------------

float ScrollRect::PageExtent() const {
    if (pageSize > 0) return pageSize;
    return SizeOf(ViewBounds(), PagingAxis());
}

float ScrollRect::ScrollOffset() const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    // Grows from 0 at the start towards later pages on both axes: measured from the left for x,
    // but from the top for y, where the axis points up.
    return PagingAxis() == 0 ? vb.xMin() - cb.xMin() : cb.yMax() - vb.yMax();
}

int ScrollRect::PageCount() const {
    int axis = PagingAxis();
    float overflow = SizeOf(ContentBounds(), axis) - SizeOf(ViewBounds(), axis);
    float page = PageExtent();
    if (overflow <= 0.5f || page <= 0) return 1;
    // An overflow of 250 with pages of 100 gives 4 pages. The small subtraction keeps rounding
    // noise, such as 2.0005 pages of overflow, from adding an extra page.
    return 1 + int(std::ceil(overflow / page - 1e-3f));
}

float ScrollRect::PageOffset(int page) const {
    int axis = PagingAxis();
    float overflow = std::max(0.0f, SizeOf(ContentBounds(), axis) - SizeOf(ViewBounds(), axis));
    // The last page stops at the content's end: with an overflow of 250 and pages of 100, page 3
    // sits at 250, not 300.
    return std::min(float(page) * PageExtent(), overflow);
}

int ScrollRect::CurrentPage() const {
    float now = ScrollOffset();
    // The strict comparison below means that a position exactly halfway between two pages counts
    // as the earlier one.
    int best = 0, count = PageCount();
    for (int i = 1; i < count; ++i)
        if (std::fabs(now - PageOffset(i)) < std::fabs(now - PageOffset(best))) best = i;
    return best;
}

Vector2 ScrollRect::PositionForPage(int page) const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vector2 p = c->AnchoredPosition();
    // Going from offset 0 to a page at 100 gives -100: x falls by 100 and the content moves left,
    // while y rises by 100 and it moves up.
    float move = ScrollOffset() - PageOffset(page);
    if (PagingAxis() == 0) p.x += move;
    else p.y -= move;
    return p;
}

void ScrollRect::GoToPage(int page, bool animate) {
    if (!content) {
        Log::Warning("ScrollRect {0}: no content to page", Name());
        return;
    }
    // PageCount is at least 1, so the clamp range is valid even for empty content.
    page = std::clamp(page, 0, PageCount() - 1);
    targetPage_ = page;
    Vector2 target = PositionForPage(page);
    SetAxis(velocity_, PagingAxis(), 0);
    if (animate) {
        snapping_ = true;
        snapTarget_ = target;
    } else {
        snapping_ = false;
        content->SetAnchoredPosition(target);
    }
}

// ---- pointer --------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops coasting, but a running page snap goes on, so a mere tap cannot strand the
    // content between pages.
    if (!snapping_) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return;
    dragging_ = true;
    snapping_ = false;
    // The start points stay fixed for the whole drag; OnDrag works from them rather than adding up
    // steps, so rubber-banding and rounding do not accumulate.
    pointerStart_ = Canvas::ScreenToLocal(*v, e.position);
    contentStart_ = c->AnchoredPosition();
    sampleCount_ = sampleNext_ = 0;
    SampleDrag();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!dragging_ || !c || !v) return;
    Vector2 pointer = Canvas::ScreenToLocal(*v, e.position);
    Vector2 pos = contentStart_ + (pointer - pointerStart_);
    Vector2 now = c->AnchoredPosition();
    // The bounds were measured at the content's present position, so the proposed move is passed
    // relative to `now`.
    Vector2 off = Offset(ContentBounds(), ViewBounds(), pos - now);
    pos += off;
    if (movementType == MovementType::Elastic) {
        Rect vb = ViewBounds();
        // `off` has already pulled the content back to the edge; this returns the damped share of
        // the overshoot. Dragging 100 past the edge of a 100-wide view leaves it about 35 past.
        if (off.x != 0) pos.x -= RubberDelta(off.x, vb.width);
        if (off.y != 0) pos.y -= RubberDelta(off.y, vb.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::SampleDrag() {
    // A ring of the latest eight samples: once full, each new one overwrites the oldest.
    samples_[sampleNext_] = {GetSceneObject().GetEngine().GetTime().unscaledTime, ScrollOffset()};
    sampleNext_ = (sampleNext_ + 1) % 8;
    sampleCount_ = std::min(sampleCount_ + 1, 8);
}

float ScrollRect::RecentSpeed() const {
    double now = GetSceneObject().GetEngine().GetTime().unscaledTime;
    float offset = ScrollOffset();
    const Sample* oldest = nullptr;
    for (int i = 0; i < sampleCount_; ++i) {
        const Sample& s = samples_[i];
        // Measuring from the oldest sample within a tenth of a second averages out jitter, and
        // gives 0 if the pointer rested before release.
        if (now - s.time <= 0.1 + 1e-6 && (!oldest || s.time < oldest->time)) oldest = &s;
    }
    if (!oldest || now - oldest->time <= 1e-6) return 0;
    return float((offset - oldest->offset) / (now - oldest->time));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // Without page snapping nothing more is needed: the velocity gathered by LateUpdate during the
    // drag carries on as inertia.
    if (!snapToPages || !content) return;
    // Positive towards later pages, from the last tenth of a second of the drag.
    float forward = RecentSpeed();
    float now = ScrollOffset();
    int count = PageCount(), target = CurrentPage();
    // With pages at 0, 100 and 200 and a release at 130, a forward flick goes to 200 and a
    // backward one to 100; a slow release takes the nearest, 100. The margin of 1 skips a page the
    // content already rests on.
    if (forward > flickSpeed) {
        target = count - 1;
        for (int i = 0; i < count; ++i)
            if (PageOffset(i) > now + 1) { target = i; break; }
    } else if (forward < -flickSpeed) {
        target = 0;
        for (int i = count - 1; i >= 0; --i)
            if (PageOffset(i) < now - 1) { target = i; break; }
    }
    GoToPage(target, true);
}

// ---- frame ----------------------------------------------------------------------------------

bool ScrollRect::OnScroll(PointerEventData& e, bool acrossToo) {
    RectTransform* c = content.Get();
    const float notches = e.scrollDelta.y;
    if (!c || dragging_ || notches == 0 || !std::isfinite(notches)) return false;
    const int axis = vertical ? 1 : (horizontal && acrossToo ? 0 : -1);
    if (axis < 0) return false;
    const Rect cb = ContentBounds(), vb = ViewBounds();
    if (SizeOf(cb, axis) - SizeOf(vb, axis) <= 0.5f) return false;   // nothing hidden to show
    if (snapToPages && axis == PagingAxis()) {
        // One event turns one page, however many notches it carries.
        const int page = std::clamp(TargetPage() + (notches < 0 ? 1 : -1), 0, PageCount() - 1);
        if (page == CurrentPage() && !snapping_) return true;
        GoToPage(page);
        return true;
    }
    // Up the wheel: towards the top of a list (content down) or the start of a strip (content right).
    Vector2 delta{};
    SetAxis(delta, axis, (axis == 1 ? -notches : notches) * wheelStep);
    // Trims the step at the edge, even for elastic views: with 10 left to show, a step of 40
    // becomes 10.
    if (movementType != MovementType::Unrestricted) delta = delta + Offset(cb, vb, delta);
    velocity_ = {};
    snapping_ = false;
    if (std::fabs(AxisOf(delta, axis)) < 1e-3f) return true;   // at the end: held there, not passed on
    Vector2 p = c->AnchoredPosition();
    SetAxis(p, axis, AxisOf(p, axis) + AxisOf(delta, axis));
    c->SetAnchoredPosition(p);
    return true;
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate report the position even if nothing has moved.
    prevValid_ = false;
    LinkScrollbars();
}

void ScrollRect::OnDisable() {
    dragging_ = snapping_ = false;
    velocity_ = {};
    UnlinkScrollbars();
}

bool ScrollRect::LinkScrollbars() {
    // If either scrollbar was swapped, both links are dropped and the blocks below link the
    // current ones. The listeners capture a handle instead of `this`, so a scrollbar that outlives
    // the view has nothing to call.
    if (linkedH_.Get() != horizontalScrollbar.Get() || linkedV_.Get() != verticalScrollbar.Get()) UnlinkScrollbars();
    Handle<ScrollRect> self(this);
    bool linked = false;
    if (Scrollbar* h = horizontalScrollbar.Get(); h && !linkedH_) {
        linked = true;
        linkedH_ = h;
        listenerH_ = h->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.Get()) s->SetHorizontalNormalizedPosition(v);
        });
    }
    if (Scrollbar* v = verticalScrollbar.Get(); v && !linkedV_) {
        linked = true;
        linkedV_ = v;
        listenerV_ = v->onValueChanged.AddListener([self](float x) {
            if (ScrollRect* s = self.Get()) s->SetVerticalNormalizedPosition(x);
        });
    }
    return linked;
}

void ScrollRect::UnlinkScrollbars() {
    // Uses the linked handles because the public scrollbar fields may already name other bars.
    if (Scrollbar* h = linkedH_.Get()) h->onValueChanged.RemoveListener(listenerH_);
    if (Scrollbar* v = linkedV_.Get()) v->onValueChanged.RemoveListener(listenerV_);
    linkedH_.Reset();
    linkedV_.Reset();
}

void ScrollRect::UpdateScrollbars() {
    Rect cb = ContentBounds(), vb = ViewBounds();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle shows the visible fraction: a view of 100 over content of 400 gives 0.25. The
        // value is set without notifying, as the listener would move the content again.
        h->SetSize(cb.width > 0 ? Mathf::Clamp01(vb.width / cb.width) : 1);
        h->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(cb.height > 0 ? Mathf::Clamp01(vb.height / cb.height) : 1);
        v->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) {
        if (!warnedNoContent_) Log::Warning("ScrollRect {0}: no content to scroll", Name());
        warnedNoContent_ = true;
        return;
    }
    bool newlyLinked = LinkScrollbars();
    UILayout::Rebuild(*c);   // the content's own fitter and groups settle its bounds first
    float dt = GetSceneObject().GetEngine().GetTime().unscaledDeltaTime;
    Rect vb = ViewBounds(), cb = ContentBounds();
    Vector2 off = Offset(cb, vb, {});
    Vector2 now = c->AnchoredPosition();

    // A held drag owns the position, so no motion runs against it; a zero `dt` would advance
    // nothing.
    if (!dragging_ && dt > 0 && (off != Vector2{} || velocity_ != Vector2{} || snapping_)) {
        Vector2 pos = now;
        for (int axis = 0; axis < 2; ++axis) {
            float p = AxisOf(pos, axis), v = AxisOf(velocity_, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                v = 0;
            } else if (snapping_ && axis == PagingAxis()) {
                float target = AxisOf(snapTarget_, axis);
                p = SmoothDamp(p, target, v, snapTime, dt);
                // The approach only nears its target, so close and slow enough counts as arrived
                // and lands exactly.
                if (std::fabs(p - target) < 0.5f && std::fabs(v) < 1) {
                    p = target;
                    v = 0;
                    snapping_ = false;
                }
            } else if (movementType == MovementType::Elastic && AxisOf(off, axis) != 0) {
                p = SmoothDamp(p, p + AxisOf(off, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, independent of frame rate: at
                // 0.25, two half-second steps take 400 to 200 to 100, just as one full second
                // does.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(pos, axis, p);
            SetAxis(velocity_, axis, v);
        }
        // A snap along a locked axis would never reach its target and would keep settling_ true.
        if (snapping_ && !(PagingAxis() == 0 ? horizontal : vertical)) snapping_ = false;
        if (movementType == MovementType::Clamped) pos += Offset(cb, vb, pos - now);
        SetContentPosition(pos);
    }
    if (dragging_ && dt > 0) {
        Vector2 dragSpeed = (c->AnchoredPosition() - prevPosition_) / dt;
        // Blends in the new speed gradually, a fifth of it at a `dt` of 0.02, so one uneven frame
        // does not decide the release speed.
        velocity_ = Vector2::Lerp(velocity_, dragSpeed, dt * 10);
        SampleDrag();
    }

    // Measured again because the motion above may have moved the content.
    Rect cbNow = ContentBounds(), vbNow = ViewBounds();
    Vector2 posNow = c->AnchoredPosition();
    settling_ = dragging_ || snapping_ || velocity_ != Vector2{} ||
                (movementType == MovementType::Elastic && Offset(cbNow, vbNow, {}) != Vector2{});
    if (!prevValid_ || posNow != prevPosition_ || cbNow != prevContent_ || vbNow != prevView_) {
        // Stored before the callbacks run, so if one of them moves the content, the next
        // LateUpdate sees a change and reports it.
        prevValid_ = true;
        prevPosition_ = posNow;
        prevContent_ = cbNow;
        prevView_ = vbNow;
        UpdateScrollbars();
        onValueChanged.Invoke(NormalizedPosition());
        OnContentMoved();
    } else if (newlyLinked) {
        UpdateScrollbars();
    }
}

}  // namespace engine
