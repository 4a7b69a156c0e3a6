/*
 * Finds the main camera and converts points between world, viewport and screen space. The
 * conversions all rest on WorldViewRect, which is built from the object's position,
 * orthographicSize and the current screen size, so each call follows a move or a resize at once.
 * The camera's rotation plays no part.
 */
#include "engine/world/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

// The first camera met is kept as the fallback, so a tagged one wins wherever it comes in the
// walk. Null without a current engine or any camera.
Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    Camera *first = nullptr, *tagged = nullptr;
    e->ForEachObjectOfType<Camera>([&](Camera& c) {
        if (!first) first = &c;
        if (c.GetSceneObject().CompareTag("MainCamera")) tagged = &c;
        return tagged != nullptr;
    });
    return tagged ? tagged : first;
}

float Camera::Aspect() const {
    Engine& e = GetSceneObject().GetEngine();
    return e.ScreenHeight() > 0 ? float(e.ScreenWidth()) / float(e.ScreenHeight()) : 9.0f / 16.0f;
}

Rect Camera::WorldViewRect() const {
    Vector3 p = GetTransform().Position();
    float h = orthographicSize * 2, w = h * Aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect r = WorldViewRect();
    return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, world.z - GetTransform().Position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Rect r = WorldViewRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, GetTransform().Position().z + v.z};
}

// Goes through viewport space and flips y, since screen y grows downwards: with size 5 at the
// origin, world y 5 is viewport 1 and screen 0.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Engine& e = GetSceneObject().GetEngine();
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(e.ScreenWidth()), (1 - v.y) * float(e.ScreenHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Engine& e = GetSceneObject().GetEngine();
    Vector3 v{screen.x / float(e.ScreenWidth()), 1 - screen.y / float(e.ScreenHeight()), screen.z};
    return ViewportToWorldPoint(v);
}

}  // namespace engine
