#include "modes/timebomb/BombDetailScreen.h"

#include "audio/AudioManager.h"
#include "modes/timebomb/BombListScreen.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void BombDetailScreen::Start() {
    if (engine::Button* b = backBtn.Get()) b->onClick.AddListener([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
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
