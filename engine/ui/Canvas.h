// Canvas.h — the root of a UI tree. Its RectTransform spans the reference resolution
// (1080×1920, origin bottom-left, y up); the renderer scales it to the window's content area.
// Canvases draw after the world, in sorting order, each tree depth-first (later on top).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
    int sortingOrder = 0;
    void Awake() override;
    // Screen pixels per reference unit for the engine's current screen size.
    float ScaleFactor() const;
};

}  // namespace engine
