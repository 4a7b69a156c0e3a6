// ListPlacer.h — places a UI element's children without the engine's layout pass, which builds
// lists every frame: GridPlacer in rows of equal cells from the top, growing the element to
// hold them; RowPlacer in one centred row of their own sizes. Neither allocates.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace propbox {

class GridPlacer : public engine::Component {
public:
    engine::Vector2 cellSize{480, 520};
    engine::Vector2 spacing{24, 24};
    int columns = 2;
    float bottomPadding = 0;
    void LateUpdate() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // follows its children
};

class RowPlacer : public engine::Component {
public:
    float spacing = 8;
    void LateUpdate() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // follows its children
};

}  // namespace propbox
