/*
 * Fits each outermost canvas to its engine's screen and converts points between screen pixels,
 * canvas units and a rectangle's local space. One scale, derived from the screen size, sets the
 * root's size and serves both directions of conversion, so they stay in step. Canvases enter a
 * shared registry on enable and leave it on disable, and the draw order is built from it. Layout
 * runs after the root has been resized, since it works from that size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
long long g_enableCounter = 0;

// Canvas space is the world space of the canvas tree; the root's transform maps it.
Matrix4x4 CanvasToWorld(const Transform& t) {
    Canvas* c = Canvas::RootOf(t);
    // Without a canvas above, the identity makes canvas units count as world units.
    return c ? c->GetTransform().LocalToWorldMatrix() : Matrix4x4{};
}
}  // namespace

void Canvas::Awake() {
    SyncToScreen();
    // Position is reset only here; SyncToScreen later sets just size and pivot.
    if (auto* rt = GetSceneObject().GetRectTransform(); rt && !uikind::AsRect(rt->Parent())) rt->SetLocalPosition({0, 0, 0});
}

void Canvas::OnEnable() {
    // A canvas disabled and enabled again gets a higher number, so it moves last among equal
    // sortingOrder values.
    order_ = ++g_enableCounter;
    Registry().push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::LateUpdate() {
    SyncToScreen();
    if (RootOf(GetTransform()) != this) return;
    if (auto* rt = GetSceneObject().GetRectTransform()) UILayout::Rebuild(*rt);
}

float Canvas::ScaleFactor(const Engine& e) {
    if (e.ScreenWidth() <= 0 || e.ScreenHeight() <= 0) return 1;
    // The smaller ratio keeps both sides at or above the reference: 1920×1080 gives min(1.78,
    // 0.5625) = 0.5625, hence a canvas of about 3413×1920 units.
    return std::min(float(e.ScreenWidth()) / kReferenceWidth, float(e.ScreenHeight()) / kReferenceHeight);
}

Vector2 Canvas::Size(const Engine& e) {
    if (e.ScreenWidth() <= 0 || e.ScreenHeight() <= 0) return {kReferenceWidth, kReferenceHeight};
    float s = ScaleFactor(e);
    return {float(e.ScreenWidth()) / s, float(e.ScreenHeight()) / s};
}

Vector2 Canvas::ScreenToCanvas(const Engine& e, Vector2 screen) {
    float s = ScaleFactor(e);
    // Screen y grows downwards and canvas y upwards: at scale 0.5 on a 960-pixel-high screen, y 0
    // becomes 1920.
    return {screen.x / s, (float(e.ScreenHeight()) - screen.y) / s};
}

Vector2 Canvas::CanvasToScreen(const Engine& e, Vector2 canvas) {
    float s = ScaleFactor(e);
    return {canvas.x * s, float(e.ScreenHeight()) - canvas.y * s};
}

float Canvas::ScaleFactor() const { return ScaleFactor(GetSceneObject().GetEngine()); }
Vector2 Canvas::Size() const { return Size(GetSceneObject().GetEngine()); }
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return ScreenToCanvas(GetSceneObject().GetEngine(), screen); }
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const { return CanvasToScreen(GetSceneObject().GetEngine(), canvas); }

void Canvas::SyncToScreen() {
    RectTransform* rt = GetSceneObject().GetRectTransform();
    if (!rt) return;
    if (uikind::AsRect(rt->Parent())) return;   // a canvas inside another UI tree is laid out by it
    Vector2 size = Size();
    rt->SetRootSize(size);
    rt->SetPivot({0, 0});
}

Vector2 Canvas::ScreenToLocal(const RectTransform& rect, Vector2 screen) {
    Vector2 c = ScreenToCanvas(rect.GetSceneObject().GetEngine(), screen);
    Vector3 world = CanvasToWorld(rect).MultiplyPoint({c.x, c.y, 0});
    return Vector2(rect.InverseTransformPoint(world));
}

Vector2 Canvas::LocalToScreen(const RectTransform& rect, Vector2 local) {
    Vector3 world = rect.TransformPoint({local.x, local.y, 0});
    Vector2 c(CanvasToWorld(rect).InverseAffine().MultiplyPoint(world));
    return CanvasToScreen(rect.GetSceneObject().GetEngine(), c);
}

bool Canvas::ContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    return rect.GetRect().Contains(ScreenToLocal(rect, screen));
}

std::vector<Canvas*> Canvas::Ordered(const Engine& e) {
    std::vector<Canvas*> out;
    Ordered(e, out);
    return out;
}

void Canvas::Ordered(const Engine& e, std::vector<Canvas*>& out) {
    out.clear();
    // The registry spans engines, so canvases of other engines are filtered out along with nested
    // ones.
    for (Canvas* c : Registry())
        if (&c->GetSceneObject().GetEngine() == &e && RootOf(c->GetTransform()) == c) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
}

Canvas* Canvas::RootOf(const Transform& t) {
    Canvas* found = nullptr;
    // The walk goes on to the top instead of stopping at the first match, so the outermost canvas
    // wins.
    for (const Transform* p = &t; p; p = p->Parent())
        if (auto* c = uikind::Find<Canvas>(p->GetSceneObject(), uikind::Canvas)) found = c;
    return found;
}

}  // namespace engine
