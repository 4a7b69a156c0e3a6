// Canvas.h — the root of a UI tree in canvas units (origin bottom-left, y up), at least the
// 1080×1920 reference and widened or heightened to the screen's aspect so it covers the window.
// Canvases draw after the world by sorting order, each tree depth-first (later on top).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class RectTransform;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;   // fits the root to the screen and runs the layout pass
    // The fit and the layout follow changes others make in their frames.
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
    // The same before the canvas's first frame, so a scene just loaded is laid out before the
    // first touch reaches it.
    void Start() override { LateUpdate(); }

    // Screen pixels per canvas unit for the engine's current screen size.
    float ScaleFactor() const;
    Vector2 Size() const;                          // canvas units
    Vector2 ScreenToCanvas(Vector2 screen) const;  // pixels (top-left origin) → canvas units
    Vector2 CanvasToScreen(Vector2 canvas) const;
    // Re-fits the root rectangle to the screen size (done every frame and before routing).
    void SyncToScreen();

    // The same conversions for any engine (every canvas of an engine shares them).
    static float ScaleFactor(const Engine& e);
    static Vector2 Size(const Engine& e);
    static Vector2 ScreenToCanvas(const Engine& e, Vector2 screen);
    static Vector2 CanvasToScreen(const Engine& e, Vector2 canvas);

    // A screen point in the local space of `rect` (pivot at the origin, as GetRect()).
    static Vector2 ScreenToLocal(const RectTransform& rect, Vector2 screen);
    static Vector2 LocalToScreen(const RectTransform& rect, Vector2 local);
    // Whether a screen point falls inside `rect` (rotation and scale honoured).
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen);

    // Root canvases of `e` (those with no canvas above them) in draw order: by sortingOrder,
    // ties in the order they were enabled. A canvas below another draws as part of its tree.
    static std::vector<Canvas*> Ordered(const Engine& e);
    static void Ordered(const Engine& e, std::vector<Canvas*>& out);   // into a reused buffer
    // The root canvas whose tree holds `t`, or nullptr.
    static Canvas* RootOf(const Transform& t);

private:
    long long order_ = 0;   // enable order, for ties
};

}  // namespace engine
