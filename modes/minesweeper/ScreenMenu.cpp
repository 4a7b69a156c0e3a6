/*
 * Keeps one ModeItem per catalogue mode, matched by position, so entry 2 shows mode 2. Setup can
 * run again after best times or locks have changed, since it refreshes the entries it already has.
 */
#include "modes/minesweeper/ScreenMenu.h"

#include "engine/core/Assert.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/ModeItem.h"
#include "services/ModeServices.h"
#include "ui/UiSelectMode.h"

namespace propbox {

void ScreenMenu::Setup() {
    GetSceneObject().SetActive(true);
    const MinesweeperMode* catalogue = ModeServices::Asset<MinesweeperMode>();
    if (!catalogue) engine::Log::Error("ScreenMenu: no MinesweeperMode catalogue in the data store");
    modeConfigs = catalogue ? catalogue->minesweeperModes : std::vector<ModeConfig>{};
    PROPBOX_ASSERT(modePrefab && content, "the board list has its mode template and content");
    if (!modePrefab || !content) return;
    // Entries destroyed elsewhere must go before the loop, which dereferences items_[i] without a
    // test.
    std::erase_if(items_, [](const engine::Handle<ModeItem>& h) { return !h; });
    engine::Engine& e = GetSceneObject().GetEngine();
    for (size_t i = 0; i < modeConfigs.size(); ++i) {
        // With 3 entries and 5 modes, entries 0 to 2 are reused and 3 and 4 are created.
        if (i >= items_.size()) {
            engine::SceneObject& o = e.Instantiate(*modePrefab, content.Get());
            ModeItem* item = o.GetComponent<ModeItem>();
            PROPBOX_ASSERT(item, "the board list's mode template carries a ModeItem");
            if (!item) {
                // The useless copy is destroyed so that it does not stay behind under content.
                e.Destroy(o);
                return;
            }
            items_.emplace_back(item);
        }
        ModeItem& item = *items_[i];
        item.GetTransform().SetLocalPosition({0, 0, 0});
        item.GetTransform().SetLocalScale({1, 1, 1});
        item.Setup(int(i), modeConfigs[i]);
    }
    // If the catalogue shrank, the surplus is taken from the end, which keeps the remaining
    // positions matched.
    while (items_.size() > modeConfigs.size()) {
        if (ModeItem* extra = items_.back().Get()) e.Destroy(extra->GetSceneObject());
        items_.pop_back();
    }
}

void ScreenMenu::OnEnable() {
    if (UiSelectMode* bar = tabBar.Get()) bar->Show(true);
}

void ScreenMenu::OnDisable() {
    if (UiSelectMode* bar = tabBar.Get()) bar->Show(false);
}

}  // namespace propbox
