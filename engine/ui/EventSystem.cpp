/*
 * Turns the engine's pointer input into UI events, frame by frame. Process reads the input once
 * per frame and hands it to Press, Move, Release and Scroll; Press, Move and Scroll find the
 * graphic under the pointer through HitAt, while Release relies on the target Hover last recorded.
 * What is known about a press lives in pointer_ and down_ until Release or OnDisable clears it.
 * Handlers may destroy objects, so receivers are kept as handles and read again after events have
 * run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIKinds.h"

namespace engine {

namespace detail {
bool DeliverableTo(const Component& c) { return !c.IsDestroying() && c.IsActiveAndEnabled(); }
void ReportHandlerFailure(const char* what) { Log::Error("[Exception]{0}", what); }
}  // namespace detail

namespace {

// One list for every engine, in the order the systems were enabled; Current picks out those of the
// running engine.
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> all;
    return all;
}

// Walks a canvas tree in reverse draw order (children last to first, then the element
// itself), so the first hit is the topmost. The point is carried down in each element's local
// space and rectangles are derived from the parent's as RectTransform does, so the walk costs
// one step per element rather than a walk up the tree per element. UI is treated as flat.
struct RaycastWalk {
    UIRaycastHit* out;

    // `p` and `rect` are both in t's local space, with the pivot at the origin. An element without
    // a rectangle cannot be hit itself, but its children are still visited. True ends the walk at
    // every level above.
    bool Visit(Transform& t, Vector3 p, const Rect& rect, bool isRect, CanvasGroup::State inherited) {
        SceneObject& o = t.GetSceneObject();
        CanvasGroup::State state = inherited;
        bool masks = false, hasTarget = false;
        // The group state and the mask must be known before the children are visited, since they
        // inherit the one and are clipped by the other.
        for (auto& c : o.Components()) {
            Component* comp = c.get();
            uint32_t kind = uikind::Of(*comp);
            if (!kind || !comp->Enabled() || comp->IsDestroying()) continue;
            if (kind & uikind::Graphic) {
                hasTarget = hasTarget || static_cast<Graphic*>(comp)->raycastTarget;
            } else if (kind & uikind::CanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(comp);
                // Starting afresh drops a blocksRaycasts of false from above, so this subtree can
                // receive touches again if the group itself allows them.
                if (group->ignoreParentGroups) state = CanvasGroup::State{};
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            } else if (kind & uikind::RectMask) {
                masks = true;
            }
        }
        const bool inside = isRect && rect.Contains({p.x, p.y});
        if (isRect && masks && !inside) return false;   // the whole subtree is clipped away

        const auto& kids = t.Children();
        for (size_t i = kids.size(); i-- > 0;) {
            if (i >= kids.size()) continue;
            Transform& child = *kids[i];
            // ActiveSelf is enough here: Raycast checked the root's whole hierarchy and every
            // level below it was checked on the way down.
            if (!child.GetSceneObject().ActiveSelf() || child.GetSceneObject().IsDestroying()) continue;
            RectTransform* crt = uikind::AsRect(&child);
            Rect crect{};
            Vector3 at;
            if (crt && isRect) {
                Vector2 mn = crt->AnchorMin(), mx = crt->AnchorMax(), pivot = crt->Pivot();
                Vector2 sd = crt->SizeDelta(), ap = crt->AnchoredPosition();
                // For a parent 1000 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give 1000 *
                // 0.5 - 20 = 480. With the pivot at 0.5 the child's rectangle then runs from -240
                // to 240, and its pivot sits at the parent's centre plus anchoredPosition.
                Vector2 size{rect.width * (mx.x - mn.x) + sd.x, rect.height * (mx.y - mn.y) + sd.y};
                crect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
                at = {rect.x + rect.width * (mn.x + (mx.x - mn.x) * pivot.x) + ap.x,
                      rect.y + rect.height * (mn.y + (mx.y - mn.y) * pivot.y) + ap.y, 0};
            } else {
                // Anchors need a parent rectangle to resolve against; without one the child's own
                // local position and rectangle are used.
                at = child.LocalPosition();
                if (crt) crect = crt->GetRect();
            }
            // The child's transform is undone in reverse order: position first, then rotation,
            // then scale.
            Vector3 q = p - at;
            if (Quaternion r = child.LocalRotation(); !(r == Quaternion::Identity())) q = r.Inverse() * q;
            Vector3 s = child.LocalScale();
            if (s.x != 1 || s.y != 1 || s.z != 1) {
                if (s.x == 0 || s.y == 0) continue;   // flattened away: nothing to hit
                q = {q.x / s.x, q.y / s.y, s.z != 0 ? q.z / s.z : q.z};
            }
            if (Visit(child, q, crect, crt != nullptr, state)) return true;
        }

        // The element comes after its children because they draw over it. blocksRaycasts is tested
        // only here, not before the descent, because a group further down may ignore its parents
        // and receive touches.
        if (!inside || !hasTarget || !state.blocksRaycasts) return false;
        const auto& comps = o.Components();
        for (size_t i = comps.size(); i-- > 0;) {
            if (!(uikind::Of(*comps[i]) & uikind::Graphic)) continue;
            auto* g = static_cast<Graphic*>(comps[i].get());
            if (g->raycastTarget && g->Enabled() && !g->IsDestroying()) {
                out->graphic = g;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

// ---- raycasting -----------------------------------------------------------------------------

UIRaycastHit EventSystem::Raycast(const Engine& e, Vector2 screenPoint) {
    UIRaycastHit hit;
    Vector2 c = Canvas::ScreenToCanvas(e, screenPoint);
    static std::vector<Canvas*> canvases;   // reused: a raycast allocates nothing once warm
    Canvas::Ordered(e, canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        Transform& root = canvas->GetTransform();
        // An inactive object anywhere above the canvas hides it, so the whole hierarchy is asked,
        // not the root alone.
        if (!root.GetSceneObject().ActiveInHierarchy()) continue;
        RectTransform* rt = uikind::AsRect(&root);
        RaycastWalk walk{&hit};
        // A root canvas may still sit below ordinary objects, and the groups on those apply to it
        // too.
        CanvasGroup::State inherited = root.Parent() ? CanvasGroup::StateOf(*root.Parent()) : CanvasGroup::State{};
        // Canvas units are the root's own local space.
        if (walk.Visit(root, {c.x, c.y, 0}, rt ? rt->GetRect() : Rect{}, rt != nullptr, inherited)) {
            hit.canvas = canvas;
            hit.canvasPoint = c;
            return hit;
        }
    }
    return hit;
}

// Raycasts and remembers the answer with its frame and point, so IsPointerOverUI need not walk the
// trees again.
UIRaycastHit EventSystem::HitAt(Vector2 screen) {
    Engine& e = GetSceneObject().GetEngine();
    UIRaycastHit hit = Raycast(e, screen);
    cacheFrame_ = e.GetTime().frameCount;
    cachePoint_ = screen;
    cacheOver_ = bool(hit);
    return hit;
}

bool EventSystem::IsPointerOverUI() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    Vector2 pos = e->GetInput().PointerPosition();
    EventSystem* es = Current();
    // The stored answer holds only for this frame and this exact point. UI changed later in the
    // same frame does not alter it.
    if (es && es->cacheFrame_ == e->GetTime().frameCount && es->cachePoint_ == pos) return es->cacheOver_;
    if (es) return bool(es->HitAt(pos));
    return bool(Raycast(*e, pos));
}

// ---- life cycle -----------------------------------------------------------------------------

void EventSystem::OnEnable() { Registry().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    // A press in flight is dropped without events: its receivers may be going away too.
    pointer_ = PointerEventData{};
    // Left set, the next Process after enabling again would move or release a press that no longer
    // has receivers.
    down_ = false;
}

EventSystem* EventSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // The first enabled system of the engine is current; when it is disabled, the next in the list
    // takes over.
    for (EventSystem* es : Registry())
        if (&es->GetSceneObject().GetEngine() == e) return es;
    return nullptr;
}

void EventSystem::Update() {
    if (Current() != this) return;
    Process();
}

// ---- routing --------------------------------------------------------------------------------

void EventSystem::Process() {
    Engine& e = GetSceneObject().GetEngine();
    // A second call in the same frame must do nothing, or one press would be delivered twice.
    if (processedFrame_ == e.GetTime().frameCount) return;
    processedFrame_ = e.GetTime().frameCount;
    const Input& in = e.GetInput();
    Vector2 pos = in.PointerPosition();
    bool pressed = in.PointerPressed(), released = in.PointerReleased(), held = in.PointerHeld();

    if (pressed) {
        // Input keeps one position per frame: a release and a press in the same frame are
        // both routed at it, in the order the held state tells.
        if (down_) {
            Move(pos);
            Release(pos);
        }
        Press(pos);
        // Released but not held means the press also ended within this frame: a quick tap gets
        // both events now. If the pointer is still held, the release belonged to the earlier
        // press.
        if (released && !held) Release(pos);
    } else if (down_) {
        Move(pos);
        // Testing held as well ends the press even when no release was reported for it.
        if (released || !held) Release(pos);
    }
    if (in.Wheel() != 0) Scroll(pos, in.Wheel());
}

void EventSystem::Scroll(Vector2 screen, float notches) {
    UIRaycastHit hit = HitAt(screen);
    if (!hit) return;
    pointer_.scrollDelta = {0, notches};
    // The nearest view up the tree that scrolls up and down takes the wheel; a sideways strip
    // (a carousel inside a list) only when nothing around it does.
    for (const bool acrossToo : {false, true}) {
        // The whole chain is asked with acrossToo false before anyone is asked with true, so an
        // outer vertical list wins over an inner sideways strip.
        for (SceneObject* o = &hit.graphic->GetSceneObject(); o;
             o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr) {
            bool taken = false;
            Execute<IScrollHandler>(o, [&](IScrollHandler& h) { taken = taken || h.OnScroll(pointer_, acrossToo); }, false);
            if (taken) {
                pointer_.scrollDelta = {};
                return;
            }
        }
    }
    pointer_.scrollDelta = {};
}

void EventSystem::Hover(SceneObject* target) {
    // With no target there may still be work: if the entered object was destroyed its handle reads
    // null, yet its ancestors in `hovered` are still owed an exit.
    if (pointer_.pointerEnter.Get() == target && (target || pointer_.hovered.empty())) return;
    HoverScratch local;
    // A handler called below may lead back into Hover. Each depth uses its own buffers so the
    // loops of the outer call keep their lists intact; past the pool, the local one serves.
    HoverScratch& s = hoverDepth_ < int(hoverScratch_.size()) ? hoverScratch_[size_t(hoverDepth_)] : local;
    ++hoverDepth_;
    std::vector<Handle<SceneObject>>& chain = s.chain;
    std::vector<Handle<SceneObject>>& old = s.old;
    chain.clear();
    for (SceneObject* o = target; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr)
        chain.emplace_back(o);
    auto contains = [](const std::vector<Handle<SceneObject>>& v, SceneObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Handle<SceneObject>& h) { return h.Get() == o; });
    };
    old.clear();
    old.swap(pointer_.hovered);
    // The new state is stored before any event goes out, so handlers already see the new target.
    pointer_.pointerEnter = target;
    pointer_.hovered.assign(chain.begin(), chain.end());
    // Only the difference is told, innermost first. Moving from list/rowA/icon to list/rowB exits
    // icon and rowA and enters rowB, while list, present in both chains, hears nothing.
    for (auto& h : old)
        if (SceneObject* o = h.Get(); o && !contains(chain, o))
            Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& x) { x.OnPointerExit(pointer_); }, false);
    for (auto& h : chain)
        if (SceneObject* o = h.Get(); o && !contains(old, o))
            Execute<IPointerEnterHandler>(o, [this](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); }, false);
    --hoverDepth_;
}

void EventSystem::Press(Vector2 screen) {
    Engine& e = GetSceneObject().GetEngine();
    UIRaycastHit hit = HitAt(screen);
    pointer_.position = pointer_.pressPosition = screen;
    pointer_.delta = {};
    pointer_.canvasPosition = Canvas::ScreenToCanvas(e, screen);
    pointer_.hitGraphic = hit.graphic;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    pointer_.useDragThreshold = true;
    down_ = true;
    SceneObject* target = hit.graphic ? &hit.graphic->GetSceneObject() : nullptr;
    // Enter, exit and down handlers can destroy the target, so it is read again through this
    // handle after each round of events.
    Handle<SceneObject> keep(target);
    Hover(target);
    target = keep.Get();
    pointer_.rawPointerPress = target;

    SceneObject* pressed =
        Execute<IPointerDownHandler>(target, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); }, true);
    target = keep.Get();
    // When nothing takes the down event, the click handler becomes the pressed object, so a
    // control that handles only clicks can still be clicked.
    if (!pressed) pressed = HandlerFor<IPointerClickHandler>(target);
    pointer_.pointerPress = pressed;
    SceneObject* drag = HandlerFor<IDragHandler>(target);
    pointer_.pointerDrag = drag;
    // The handler may clear useDragThreshold here, which lets the drag begin at the first
    // movement; Press has set it to true beforehand.
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); }, false);
}

void EventSystem::Move(Vector2 screen) {
    Engine& e = GetSceneObject().GetEngine();
    // Must be taken before position is overwritten, or the movement would always be zero.
    pointer_.delta = screen - pointer_.position;
    pointer_.position = screen;
    pointer_.canvasPosition = Canvas::ScreenToCanvas(e, screen);
    UIRaycastHit hit = HitAt(screen);
    pointer_.hitGraphic = hit.graphic;
    Hover(hit.graphic ? &hit.graphic->GetSceneObject() : nullptr);

    bool moving = pointer_.delta.SqrMagnitude() > 0;
    SceneObject* drag = pointer_.pointerDrag.Get();
    if (drag && moving && !pointer_.dragging) {
        // Measured from the press point, not from the last frame, so a slow drag still adds up.
        // The distance is in canvas units: at 0.5 pixels per unit, 10 pixels count as 20.
        float moved = Vector2::Distance(pointer_.canvasPosition, Canvas::ScreenToCanvas(e, pointer_.pressPosition));
        if (!pointer_.useDragThreshold || moved >= dragThreshold) {
            Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); }, false);
            pointer_.dragging = true;
            pointer_.eligibleForClick = false;
            // The press turns into a drag: whatever took the press is released without a click.
            SceneObject* press = pointer_.pointerPress.Get();
            // With a button pressed inside a draggable list, the button gets its up event now and
            // loses the press. If one object takes both press and drag, it keeps the press and
            // gets its up event in Release.
            if (press && press != pointer_.pointerDrag.Get()) {
                Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); }, false);
                pointer_.pointerPress = nullptr;
                pointer_.rawPointerPress = nullptr;
            }
        }
    }
    // The begin and up handlers may have destroyed the dragged object. The frame that starts a
    // drag also sends its first OnDrag.
    drag = pointer_.pointerDrag.Get();
    if (pointer_.dragging && moving && drag)
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(pointer_); }, false);
}

void EventSystem::Release(Vector2 screen) {
    Engine& e = GetSceneObject().GetEngine();
    pointer_.position = screen;
    pointer_.canvasPosition = Canvas::ScreenToCanvas(e, screen);
    // No raycast is made here: Press or Move must have run at this point first, so that
    // pointerEnter is up to date.
    SceneObject* target = pointer_.pointerEnter.Get();
    Handle<SceneObject> press = pointer_.pointerPress;
    if (press)
        Execute<IPointerUpHandler>(press.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); }, false);
    SceneObject* clickHandler = HandlerFor<IPointerClickHandler>(target);
    // A click needs the pressed object to be the click handler under the pointer at release, so
    // sliding off it or starting a drag cancels the click.
    if (press && press.Get() == clickHandler && pointer_.eligibleForClick) {
        double now = e.GetTime().unscaledTime;
        // Clicks less than 0.3 seconds apart add up: after a pause, clicks at 5.0, 5.2 and 5.6
        // count 1, 2 and 1.
        pointer_.clickCount = now - pointer_.clickTime < 0.3 ? pointer_.clickCount + 1 : 1;
        pointer_.clickTime = now;
        Execute<IPointerClickHandler>(press.Get(), [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); }, false);
    }
    if (pointer_.dragging)
        if (SceneObject* drag = pointer_.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); }, false);
    // Cleared only after the up, click and end-drag events, so those handlers can still read what
    // was pressed and dragged.
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    down_ = false;
    // Emptying the hover chain also means the next press on the same element sends its enter event
    // again.
    Hover(nullptr);   // the finger leaves the screen
}

}  // namespace engine
