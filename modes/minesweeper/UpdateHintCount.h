// UpdateHintCount.h — the hint counter: shows the hints the player owns, every frame.
#pragma once

#include "engine/ui/Text.h"

namespace propbox {

class UpdateHintCount : public engine::Component {
public:
    engine::Handle<engine::Text> text;   // empty: the text on this object
    void Awake() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
};

}  // namespace propbox
