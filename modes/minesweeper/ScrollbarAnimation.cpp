/*
 * Keeps page dots and page animators in step with a scrollbar. Every value change is turned into a
 * page number, and ShowPage then sets all four pages anew, so it needs no memory of the page shown
 * before.
 */
#include "modes/minesweeper/ScrollbarAnimation.h"

#include "modes/minesweeper/rules/MinesweeperRules.h"

namespace propbox {

void ScrollbarAnimation::Start() {
    // The Handle covers a scrollbar that outlives this component.
    if (scrollbar) scrollbar->onValueChanged.AddListener([h = engine::Handle<ScrollbarAnimation>(this)](float) {
        if (ScrollbarAnimation* self = h.Get()) self->CheckPage();
    });
    ShowPage(1);
}

void ScrollbarAnimation::CheckPage() {
    if (scrollbar) ShowPage(MinesweeperRules::PageOfValue(scrollbar->Value()));
}

void ScrollbarAnimation::ShowPage(int page) {
    page_ = page;
    // Pages count from 1 but children from 0, so page 2 lights child 1.
    if (engine::Transform* dots = groupOfNote.Get())
        for (int i = 0; i < 4; ++i)
            if (engine::Transform* dot = dots->GetChild(i))
                if (auto* img = dot->GetSceneObject().GetComponent<engine::Image>())
                    img->color = i + 1 == page ? orangeNode : engine::Color::White();
    const std::array<engine::Animator*, 4> anims{page1Anim.Get(), page2Anim.Get(), page3Anim.Get(), page4Anim.Get()};
    for (int i = 0; i < 4; ++i)
        if (anims[size_t(i)]) anims[size_t(i)]->SetBool("InPage", i + 1 == page);
}

}  // namespace propbox
