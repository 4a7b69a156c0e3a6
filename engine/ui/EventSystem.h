// EventSystem.h — routes the engine's pointer to UI receivers once a frame: the topmost target
// graphic under the pointer gets enter / down / up / click / exit and drag events, with touch
// semantics (enter comes with the press, exit after the release).
#pragma once

#include <array>
#include <vector>

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Engine;

struct UIRaycastHit {
    Graphic* graphic = nullptr;   // nullptr: nothing under the point
    Canvas* canvas = nullptr;
    Vector2 canvasPoint;
    explicit operator bool() const { return graphic != nullptr; }
};

// Routes in its Update: create it before the screens so their Update sees the frame's events.
class EventSystem : public Component {
public:
    // Canvas units the pointer must travel from the press before a drag begins.
    float dragThreshold = 20;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Routes the pointer: input wakes the loop (and a held pointer keeps frames coming).
    double NextFrameNeeded() const override { return kNoFrameNeeded; }

    // The first enabled event system of the current engine; only that one routes.
    static EventSystem* Current();
    // Whether the pointer's current position is over a UI receiver (cached per frame).
    // Works without an event system too.
    static bool IsPointerOverUI();

    // The topmost graphic at a screen point: the last drawn one that is a raycast target, on
    // an active object, inside its rectangle and every enclosing RectMask, and not under a
    // canvas group that lets touches through.
    static UIRaycastHit Raycast(const Engine& e, Vector2 screenPoint);

    // Routes one frame of input now (Update calls it; tests and tools may call it directly).
    void Process();
    const PointerEventData& Pointer() const { return pointer_; }

    // Delivers an event to the components of `target` (and, when bubbling, of its nearest
    // ancestor that has one) that implement `Handler`; returns the object that handled it.
    template <class Handler, class Fn>
    static SceneObject* Execute(SceneObject* target, Fn&& call, bool bubble);
    template <class Handler>
    static SceneObject* HandlerFor(SceneObject* target);   // nearest object with a Handler

private:
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void Scroll(Vector2 screen, float notches);
    void Hover(SceneObject* target);
    UIRaycastHit HitAt(Vector2 screen);

    PointerEventData pointer_;
    // The chains Hover compares, kept from one call to the next so that a tap allocates nothing
    // (one pair a nesting level: a handler may move the hover again).
    struct HoverScratch {
        std::vector<Handle<SceneObject>> chain, old;
    };
    std::array<HoverScratch, 3> hoverScratch_;
    int hoverDepth_ = 0;
    bool down_ = false;
    long long processedFrame_ = -1;
    // per-frame raycast cache
    long long cacheFrame_ = -1;
    Vector2 cachePoint_;
    bool cacheOver_ = false;
};

// ---- template definitions -------------------------------------------------------------------

namespace detail {
bool DeliverableTo(const Component& c);
void ReportHandlerFailure(const char* what);
}  // namespace detail

template <class Handler>
SceneObject* EventSystem::HandlerFor(SceneObject* target) {
    for (SceneObject* o = target; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr)
        for (auto& c : o->Components())
            if (dynamic_cast<Handler*>(c.get()) && detail::DeliverableTo(*c)) return o;
    return nullptr;
}

template <class Handler, class Fn>
SceneObject* EventSystem::Execute(SceneObject* target, Fn&& call, bool bubble) {
    SceneObject* o = bubble ? HandlerFor<Handler>(target) : target;
    if (!o) return nullptr;
    Handle<SceneObject> keep(o);
    bool handled = false;
    // Components may be added or removed by a handler: walk by index and re-check.
    for (size_t i = 0; keep && i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        auto* h = dynamic_cast<Handler*>(c);
        if (!h || !detail::DeliverableTo(*c)) continue;
        handled = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            detail::ReportHandlerFailure(e.what());
        } catch (...) {
            detail::ReportHandlerFailure("unknown failure");
        }
    }
    return handled && keep ? keep.Get() : nullptr;
}

}  // namespace engine
