// ScreenSize.h — the visible world size of the main orthographic camera, centred on the origin.
#pragma once

namespace propbox {

struct ScreenSize {
    static float GetScreenToWorldHeight();   // 0 without a main camera
    static float GetScreenToWorldWidth();
};

}  // namespace propbox
