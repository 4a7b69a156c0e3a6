// InGameButtonOutline.h — outlines the selected tool: its image is clear while the button
// above it can be pressed and opaque white while it cannot.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace propbox {

class InGameButtonOutline : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }

protected:
    virtual float AlphaFor(bool interactable) const { return interactable ? 0.0f : 1.0f; }

private:
    engine::Handle<engine::Button> button_;
    engine::Handle<engine::Image> image_;
};

}  // namespace propbox
