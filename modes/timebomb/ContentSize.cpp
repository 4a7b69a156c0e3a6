/*
 * Spaces one page per child evenly over the scrollbar's 0 to 1 range at Start, then turns pages by
 * writing the chosen page's value back to the scrollbar.
 */
#include "modes/timebomb/ContentSize.h"

#include <algorithm>

namespace propbox {

void ContentSize::Awake() { rectTransform = GetSceneObject().GetRectTransform(); }

void ContentSize::Start() {
    currentIndex = 0;
    const int entries = GetTransform().ChildCount();
    pos.assign(size_t(entries), 0);
    // A single page has nowhere to go: it sits at 0.
    distance = entries > 1 ? 1.0f / float(entries - 1) : 0;
    // Five children give a distance of 0.25 and pages at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < entries; ++i) pos[size_t(i)] = distance * float(i);
    if (engine::Scrollbar* s = scrollbar.Get()) s->SetValue(0);
    if (engine::RectTransform* rt = rectTransform.Get()) rt->SetSizeDelta({cellWidth * float(entries), height});
}

void ContentSize::ChangePage(int index) {
    // Before Start, or with no children, there are no pages and a turn is ignored.
    if (pos.empty()) return;
    const int last = int(pos.size()) - 1;
    if (index > 0 && currentIndex >= last) return;
    if (index < 0 && currentIndex <= 0) return;
    currentIndex = std::max(0, std::min(last, currentIndex + index));
    if (engine::Scrollbar* s = scrollbar.Get()) s->SetValue(pos[size_t(currentIndex)]);
}

}  // namespace propbox
