// BrokenBoxFx.h — the short effect where a cell is uncovered: its picture swells and fades.
#pragma once

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class BrokenBoxFx : public engine::Component {
public:
    float duration = 0.35f;
    float growth = 0.5f;   // extra scale at the end

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return age_ < duration ? 0 : kNoFrameNeeded; }

private:
    engine::Handle<engine::SpriteRenderer> sprite_;
    float age_ = 0;
};

}  // namespace propbox
