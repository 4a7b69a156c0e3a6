// SwipeTutorial.h — turns the pages of a four-page swipe panel: after a release the scrollbar
// settles one page on or back once it was dragged past a small margin; its button pages on and
// says so ("Next"), and on the last page closes the panel ("Let's go").
#pragma once

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace propbox {

class SwipeTutorial : public engine::Component {
public:
    engine::Handle<engine::Scrollbar> scrollbar;   // authored
    engine::Handle<engine::Text> buttonLabel;      // authored: the caption of the page button
    int page = 0;
    static constexpr int kLastPage = 3;

    // Asks for a reset to the first page at the next frame.
    void SetValue() { reset_ = true; }
    // The page button: true when it turned to the next page, false on the last one.
    bool NextPage();

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return reset_ ? 0 : kNoFrameNeeded; }

private:
    void ShowPage(int p);
    bool reset_ = false;
    float held_ = 0;
    int pageAtPress_ = 0;
};

}  // namespace propbox
