// ScrollbarAnimation.h — marks the current page of a four-page swipe panel: its dot takes the
// highlight colour, the others white, and only its page animator has "InPage" set.
#pragma once

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/world/Animator.h"

namespace propbox {

class ScrollbarAnimation : public engine::Component {
public:
    engine::Handle<engine::Image> react;
    engine::Handle<engine::Scrollbar> scrollbar;
    engine::Handle<engine::Animator> page1Anim, page2Anim, page3Anim, page4Anim;
    engine::Handle<engine::Transform> groupOfNote;   // four page dots, children 0 to 3
    engine::Color orangeNode = engine::Color::FromBytes(249, 198, 3, 255);

    // Shows the page of the scrollbar's value (1 to 4).
    void CheckPage();
    int CurrentPage() const { return page_; }

    void Start() override;

private:
    void ShowPage(int page);
    int page_ = 1;
};

}  // namespace propbox
