// PointerEvents.h — the pointer's state as handed to UI receivers, and the handler interfaces
// a component implements to receive it. The EventSystem delivers press, release, click and
// drag events to the nearest component up the tree that implements the matching interface.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Graphic;

struct PointerEventData {
    Vector2 position;          // screen pixels, origin top-left
    Vector2 delta;             // screen pixels moved since the previous frame
    Vector2 pressPosition;     // screen pixels where the pointer went down
    Vector2 canvasPosition;    // canvas units, origin bottom-left
    Handle<SceneObject> pointerEnter;      // the object under the pointer (the hit graphic's)
    Handle<Graphic> hitGraphic;            // the graphic under the pointer
    Handle<SceneObject> rawPointerPress;   // the object hit when the pointer went down
    Handle<SceneObject> pointerPress;      // the object that took the press (down or click handler)
    Handle<SceneObject> pointerDrag;       // the object with the drag handler for this press
    std::vector<Handle<SceneObject>> hovered;   // pointerEnter and its ancestors, deepest first
    Vector2 scrollDelta;       // wheel notches this frame (y above 0: away from the user)
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;   // a potential-drag handler may clear it to drag at once
    int clickCount = 0;
    double clickTime = 0;           // unscaled seconds of the last click
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Called on the drag handler when the pointer goes down, before any drag begins.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The wheel turned over the object. `acrossToo`: a view that scrolls only sideways may take it
// (offered once no view up the tree scrolls up and down). True when it moved.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual bool OnScroll(PointerEventData& e, bool acrossToo) = 0;
};

}  // namespace engine
