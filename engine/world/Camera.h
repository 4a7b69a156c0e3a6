// Camera.h — the orthographic camera: its object's position is the view centre, the
// orthographic size is half the view height in world units. Converts between world, screen
// (pixels, origin top-left) and viewport (0–1, origin bottom-left) coordinates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.063f, 0.071f, 0.094f, 1};

    static Camera* Main();   // the first enabled camera tagged "MainCamera", else the first enabled camera

    float Aspect() const;    // screen width / height
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Rect WorldViewRect() const;
};

}  // namespace engine
