/*
 * Fills one bomb cell and turns its taps into an opened bomb. InitData copies the bomb into the
 * cell, and LoadBomb hands that copy to whichever scene is running: directly to the main scene's
 * detail screen, or by event in the time bomb scene. A tap on the cell goes straight to LoadBomb,
 * while the ad badge first unlocks the bomb after the rewarded video. Both ways end in
 * MarkFirstBomb.
 */
#include "modes/timebomb/ChoseBombs.h"

#include "data/DataBombUser.h"
#include "engine/core/CheckedNumber.h"
#include "modes/timebomb/BombDetailScreen.h"
#include "modes/timebomb/BombListScreen.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Bump(const char* key) {
    int v = ModeServices::GetPref(key);
    // A key at 1 stays there, while 0 becomes 1 and 2 becomes 3.
    if (v != 1) ModeServices::SetPref(key, engine::SaturatingAdd(v, 1));
}
}  // namespace

ChoseBombs& ChoseBombs::InitData(const BombData& data, bool isUnlock) {
    bombData = data;
    if (engine::Image* img = imgBombIcon.Get()) {
        img->sprite = data.bombImg;
        img->color = isUnlock ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    }
    // The badge's active state doubles as the lock state, which Locked() reads back.
    if (engine::Button* ads = btnAds.Get()) ads->GetSceneObject().SetActive(!isUnlock);
    if (engine::Text* t = txtName.Get()) t->text = BombDisplayName(data);
    return *this;
}

void ChoseBombs::shiny() {
    if (engine::ShineEffect* s = shineEffect.Get()) s->Play();
}

void ChoseBombs::Start() {
    UiKit::OnClick(button, [this] {
        ModeServices::LoadBannerAds();
        LoadBomb();
    });
    UiKit::OnClick(btnAds, [this] {
        // The cell may be gone when the video ends, so the callback holds a handle and stops if it
        // is empty.
        engine::Handle<ChoseBombs> self(this);
        ModeServices::ShowRewardVideo(*this, [self] {
            ChoseBombs* cell = self.Get();
            if (!cell) return;
            if (DataBombUser* settings = ModeServices::Settings()) settings->UnlockMode(cell->bombData.id);
            cell->InitData(cell->bombData, true);
            cell->LoadBomb();
        }, "");
    });
}

void ChoseBombs::LoadBomb() {
    if (UIManager* pages = ModeServices::Pages()) {
        UIManager& ui = *pages;
        if (auto* detail = ui.GetScreen<ScreenBombDetail>()) detail->InstatiateBomb(bombData);
        ui.ShowScreen("ScreenBombDetail");
        ui.HideScreen("ScreenBombCollection");
    } else if (ModeTimeBombUI::HasInstance()) {
        // The time bomb scene: its detail screen takes the bomb through InstantiateBomb.
        ModeTimeBombUI& ui = *ModeTimeBombUI::Instance();
        if (auto* detail = ui.GetScreen<BombDetailScreen>()) detail->RefreshScreen();
        ModeServices::Post(EventID::InstantiateBomb, bombData);
        ui.HideScreen(BombListScreen::kTypeName);
        ui.ShowScreen(BombDetailScreen::kTypeName);
    }
    MarkFirstBomb();
}

void ChoseBombs::MarkFirstBomb() {
    // The key's presence is the mark, not its value: it is stored as 0 below, so testing the value
    // would not do.
    if (ModeServices::HasPref("bomb_f")) return;
    ModeServices::SetPref("noti_bomb", 2);
    Bump("noti_mine");
    Bump("noti_gun");
    ModeServices::SetPref("bomb_f", 0);
}

}  // namespace propbox
