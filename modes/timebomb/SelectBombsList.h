// SelectBombsList.h — the paged bomb list of the time bomb scene: one cell a page, turned by
// the previous and next buttons (or a swipe), each button usable only where there is a page
// to go to.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "modes/timebomb/BombsAsset.h"

namespace propbox {
class ChoseBombs;
}

namespace propbox::TimeBomb {

class SelectBombsList : public engine::Component {
    PROPBOX_TYPE_NAME(SelectBombsList)
public:
    static constexpr int NumberColumnPerPage = 1;
    static constexpr float Offset = 0.01f;
    static constexpr float kPageSeconds = 0.2f;

    BombsAsset* _bombsAsset = nullptr;
    const engine::Prefab* itemBombs = nullptr;          // the cell template
    engine::Handle<engine::Transform> tfContent;
    engine::Handle<engine::Button> btnPrev, btnNext;
    engine::Handle<engine::ScrollRect> scrollRect;
    int _numberOfChild = 0;
    float scrollRate = 0;
    engine::Vector2 cellSize{840, 1000};                // authored: one page
    std::vector<engine::Handle<ChoseBombs>> cells;

    void OnInit();
    void NextPage();
    void PreviousPage();
    void Refresh();   // the cells' lock states from the settings record

    void Start() override { OnInit(); }
    void OnEnable() override { Refresh(); }

private:
    void OnScroll(engine::Vector2 position);
    void MoveTo(float x);
    bool wired_ = false;
};

}  // namespace propbox::TimeBomb
