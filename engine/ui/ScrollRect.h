// ScrollRect.h — a scroll view: the content (a child of the viewport) follows drags, coasts
// with inertia, springs back inside (elastic), stops at the edges (clamped) or roams, and can
// settle on pages. onValueChanged runs once a frame, in LateUpdate, when the content moved.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Normalised position is 0–1 per axis (x: left → right, y: bottom → top). With snapToPages a
// release settles on a page (the viewport's size unless pageSize is set) along the horizontal
// axis, or the vertical one when only that scrolls; a quick flick turns to the next page.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;   // empty: this element
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds to spring back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Handle<Scrollbar> horizontalScrollbar, verticalScrollbar;
    bool snapToPages = false;
    float pageSize = 0;               // along the paging axis; 0: the viewport's size
    float snapTime = 0.12f;           // smoothing time of the settle, seconds
    float flickSpeed = 600;           // canvas units per second at release that turn a page
    float wheelStep = 160;            // canvas units one wheel notch scrolls (a page when paging)
    UIEvent<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }

    Vector2 Velocity() const { return velocity_; }   // content units per second
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement();
    bool IsDragging() const { return dragging_; }

    int PageCount() const;
    int CurrentPage() const;          // the page nearest to the current position
    int TargetPage() const { return targetPage_; }   // the page of the last snap or GoToPage
    bool IsSnapping() const { return snapping_; }
    void GoToPage(int page, bool animate = true);

    RectTransform* Viewport() const;
    Rect ViewBounds() const;          // in the viewport's local space
    Rect ContentBounds() const;       // the same space; a content smaller than the view counts
                                      // as view-sized, anchored at its pivot

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // While dragged, gliding, snapping to a page or springing back inside its bounds.
    double NextFrameNeeded() const override { return settling_ ? 0 : kNoFrameNeeded; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // A notch towards the user shows what lies further down (or right), within the bounds.
    bool OnScroll(PointerEventData& e, bool acrossToo) override;

protected:
    virtual void OnContentMoved() {}  // after a frame in which the content moved or resized

private:
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float v);
    Vector2 Offset(const Rect& content, const Rect& view, Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    bool LinkScrollbars();   // true when a scrollbar was newly linked
    void UnlinkScrollbars();
    void UpdateScrollbars();
    int PagingAxis() const { return horizontal ? 0 : 1; }
    float PageExtent() const;
    float ScrollOffset() const;       // along the paging axis, 0 at the first page
    float PageOffset(int page) const;
    Vector2 PositionForPage(int page) const;
    void SampleDrag();               // remembers where the drag was when, for flick speed
    float RecentSpeed() const;       // scroll offset per second over the last moments of a drag

    Vector2 velocity_{};
    bool dragging_ = false, snapping_ = false;
    bool settling_ = false;   // moves on by itself next frame
    Vector2 snapTarget_{};
    int targetPage_ = 0;
    Vector2 pointerStart_{}, contentStart_{};
    bool prevValid_ = false, warnedNoContent_ = false;
    Vector2 prevPosition_{};
    Rect prevContent_{}, prevView_{};
    struct Sample { double time; float offset; };
    Sample samples_[8]{};
    int sampleCount_ = 0, sampleNext_ = 0;
    Handle<Scrollbar> linkedH_, linkedV_;
    int listenerH_ = 0, listenerV_ = 0;
};

}  // namespace engine
