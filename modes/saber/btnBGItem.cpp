/*
 * Passes a press round as an event instead of acting on it directly: the pressed button posts
 * itself, and each listening button then compares that pointer with its own to set or clear its
 * marks. The ad path unlocks the backdrop first and then joins the same route.
 */
#include "modes/saber/btnBGItem.h"

#include "modes/saber/DataSaberUser.h"
#include "modes/saber/PopUpBGSaber.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void btnBGItem::Start() {
    UiKit::OnClick(btnOnClick, [this] {
        ModeServices::Post(EventID::SaberBGSelect, this);
    });
    UiKit::OnClick(btnAds, [this] {
        // The reward may arrive after the popup's buttons are destroyed, so the callback holds a
        // handle and does nothing once that reads null.
        engine::Handle<btnBGItem> self(this);
        ModeServices::ShowRewardVideo(*this, [self] {
            btnBGItem* b = self.Get();
            if (!b) return;
            if (auto* user = ModeServices::Data<DataSaberUser>()) user->UnlockBG(b->bgId);
            if (b->btnAds) b->btnAds->GetSceneObject().SetActive(false);
            ModeServices::Post(EventID::SaberBGSelect, b);
        }, "");
    });
    if (UIManager* ui = ModeServices::Pages(); !popupBGSaber && ui) popupBGSaber = ui->GetPopup<PopUpBGSaber>();
    ModeServices::Listen(EventID::SaberBGSelect, EventHandler(this, &btnBGItem::OnSelect));
    listening_ = true;
}

void btnBGItem::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::SaberBGSelect, EventHandler(this, &btnBGItem::OnSelect));
}

void btnBGItem::OnSelect(std::any arg) {
    // The pointer form of any_cast gives null for another payload type, so such an event is
    // ignored rather than throwing.
    if (btnBGItem* const* pressed = std::any_cast<btnBGItem*>(&arg)) OnClicked(*pressed);
}

void btnBGItem::Init(const SaberBG& bg, bool isUnlock, int currenBGID) {
    saberBG = bg;
    bgId = bg.id;
    if (engine::Image* img = imgBG.Get()) img->sprite = bg.BackGround;
    if (btnAds) btnAds->GetSceneObject().SetActive(!isUnlock);
    ShowMarks(currenBGID == bg.id);
}

void btnBGItem::ShowMarks(bool on) {
    if (engine::SceneObject* o = activeObj.Get()) o->SetActive(on);
    if (engine::SceneObject* o = greenTickObj.Get()) o->SetActive(on);
}

void btnBGItem::OnClicked(btnBGItem* pressed) {
    if (pressed != this) {
        ShowMarks(false);
        return;
    }
    ShowMarks(true);
    // Reached by the pressed button alone, so one press changes the backdrop once.
    if (PopUpBGSaber* p = popupBGSaber.Get()) p->ChangeBackground(saberBG);
}

}  // namespace propbox
