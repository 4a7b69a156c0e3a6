// ContentSize.h — a horizontally paged content: sized to one cell a child, with a page
// position on its scrollbar for each child, turned a page at a time.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Scrollbar.h"

namespace propbox {

class ContentSize : public engine::Component {
    PROPBOX_TYPE_NAME(ContentSize)
public:
    float height = 0, width = 0, cellWidth = 0;   // authored (width is not used)
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Scrollbar> scrollbar;  // authored
    std::vector<float> pos;                       // the scrollbar value of each page
    float distance = 0;
    int currentIndex = 0;

    void Awake() override;
    void Start() override;
    void ChangePage(int index);   // a step of `index` pages (+1 next, −1 previous)
    int GetCurrentIndex() const { return currentIndex; }
};

}  // namespace propbox
