// SwipeTutorial.h — turns the pages of a four-page swipe panel: after a release the scrollbar
// settles one page on or back once it was dragged past a small margin.
#pragma once

#include "engine/ui/Scrollbar.h"

namespace propbox {

class SwipeTutorial : public engine::Component {
public:
    engine::Handle<engine::Scrollbar> scrollbar;   // authored
    int page = 0;

    // Asks for a reset to the first page at the next frame.
    void SetValue() { reset_ = true; }

    void Start() override;
    void Update() override;

private:
    bool reset_ = false;
    float held_ = 0;
};

}  // namespace propbox
