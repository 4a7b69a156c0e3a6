/*
 * Wires the back button so that leaving the bomb runs through an ad unit, whose callback swaps
 * this screen for the list and clears the bomb copies.
 */
#include "modes/timebomb/BombDetailScreen.h"

#include "modes/timebomb/BombListScreen.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void BombDetailScreen::Start() {
    UiKit::OnClick(backBtn, [this] {
        // The callback may run after this screen is gone, so it holds a handle and tests it, not a
        // bare this.
        engine::Handle<BombDetailScreen> self(this);
        ModeServices::ShowAdUnit(*this, [self] {
            BombDetailScreen* screen = self.Get();
            if (!screen || !ModeTimeBombUI::HasInstance()) return;
            ModeTimeBombUI::Instance()->HideScreen(kTypeName);
            screen->RefreshScreen();
            ModeTimeBombUI::Instance()->ShowScreen(BombListScreen::kTypeName);
        }, "back_bomb_list");
    });
}

void BombDetailScreen::RefreshScreen() {
    const auto& children = GetTransform().Children();
    for (size_t i = 1; i < children.size(); ++i) engine::Destroy(children[i]->GetSceneObject());
}

}  // namespace propbox
