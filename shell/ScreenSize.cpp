/*
 * Doubles the world position of the viewport's top-right corner: a corner at (3, 5) gives width 6
 * and height 10.
 */
#include "shell/ScreenSize.h"

#include "engine/world/Camera.h"

namespace propbox {

float ScreenSize::GetScreenToWorldHeight() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->ViewportToWorldPoint({1, 1, 0}).y * 2 : 0;
}

float ScreenSize::GetScreenToWorldWidth() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->ViewportToWorldPoint({1, 1, 0}).x * 2 : 0;
}

}  // namespace propbox
