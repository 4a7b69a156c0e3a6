// UiTestWorld.h — a headless engine with an event system and a canvas (on a 540×960 screen,
// half the reference scale), helpers that build boxes in canvas units and feed the pointer in
// canvas units, and a recorder of the pointer events an element receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

using namespace engine;

// Writes "kind name" lines, in order, into a shared log.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void Write(const char* kind) {
        if (log) log->push_back(std::string(kind) + " " + Name());
    }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
};

struct DragRecorder : Component, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    Vector2 travelled{};   // sum of the deltas of the drag events, screen pixels
    void Write(const char* kind) {
        if (log) log->push_back(std::string(kind) + " " + Name());
    }
    void OnInitializePotentialDrag(PointerEventData&) override { Write("potential"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData& e) override {
        travelled += e.delta;
        Write("drag");
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
};

class UiWorld : public testing_support::TestWorld {
protected:
    UiWorld() {
        events = &E().CreateObject("EventSystem").AddComponent<EventSystem>();
        canvasObject = &E().CreateUIObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    RectTransform& Root() { return *canvasObject->GetRectTransform(); }

    // An element whose rectangle is (x, y, w, h) in its parent's rectangle, from its
    // bottom-left corner.
    SceneObject& Element(const std::string& name, Rect r, Transform* parent = nullptr) {
        SceneObject& o = E().CreateUIObject(name, parent ? parent : &Root());
        RectTransform& rt = *o.GetRectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.Size());
        rt.SetAnchoredPosition({r.x, r.y});
        return o;
    }
    SceneObject& Box(const std::string& name, Rect r, Transform* parent = nullptr) {
        SceneObject& o = Element(name, r, parent);
        o.AddComponent<Image>();
        return o;
    }
    Recorder& Record(SceneObject& o) {
        Recorder& r = o.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }

    Vector2 ToScreen(Vector2 canvasPoint) { return Canvas::CanvasToScreen(E(), canvasPoint); }
    void Press(Vector2 at) {
        E().GetInput().FeedPointerDown(ToScreen(at));
        RunFrames(1);
    }
    void MoveTo(Vector2 at) {
        E().GetInput().FeedPointerMove(ToScreen(at));
        RunFrames(1);
    }
    void Release(Vector2 at) {
        E().GetInput().FeedPointerUp(ToScreen(at));
        RunFrames(1);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, float(i) / float(steps)));
        Release(to);
    }
    std::string HitName(Vector2 at) {
        UIRaycastHit hit = EventSystem::Raycast(E(), ToScreen(at));
        return hit ? hit.graphic->Name() : std::string("-");
    }

    EventSystem* events = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace ui_test
