/*
 * Lists the backdrops as buttons and keeps the current choice in currentBGId. OnInit loads that id
 * from the user record, ChangeBackground updates it along with the screen's picture, and OnHide
 * writes it back, so the record does not follow each press. OnInit has to run before OnShow,
 * because SpawnList relies on the catalogue and record fetched there.
 */
#include "modes/saber/PopUpBGSaber.h"

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "modes/saber/btnBGItem.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

void PopUpBGSaber::OnInit() {
    PopupBase::OnInit();
    saberBGAsset = ModeServices::Asset<SaberBGAsset>();
    if (UIManager* ui = ModeServices::Pages()) screenSaberSimulation = ui->GetScreen<ScreenSaberSimulation>();
    dataSaberUser = ModeServices::Data<DataSaberUser>();
    if (DataSaberUser* user = dataSaberUser.Get()) currentBGId = user->DataSave().currentBGID;
    UiKit::OnClick(btnClose, [this] {
        engine::Handle<PopUpBGSaber> self(this);
        // The close goes through an ad, so the popup may be gone when the callback runs; the
        // handle is checked before hiding.
        ModeServices::ShowAdUnit(*this, [self] {
            if (PopUpBGSaber* p = self.Get()) p->OnHide();
        }, "close_bg_lightsaber");
    });
}

void PopUpBGSaber::OnShow() {
    PopupBase::OnShow();
    // Last among its siblings means drawn on top of the other pages.
    GetTransform().SetAsLastSibling();
    SpawnList();
}

void PopUpBGSaber::OnHide() {
    PopupBase::OnHide();
    if (DataSaberUser* user = dataSaberUser.Get()) user->SetCurrentBGID(currentBGId);
}

void PopUpBGSaber::SpawnList() {
    if (!saberBGAsset) return;
    DataSaberUser* user = dataSaberUser.Get();
    auto unlocked = [user](const SaberBG& bg) { return user && user->IsUnlockBG(bg.id); };
    // Buttons are spawned on the first show only. Later shows run Init again on button i with
    // backdrop i, which refreshes the lock and the selection without adding duplicates; the loop
    // ends at the shorter of the two lists.
    if (!btnBGItemList.empty()) {
        for (size_t i = 0; i < btnBGItemList.size() && i < saberBGAsset->datas.size(); ++i)
            if (btnBGItem* b = btnBGItemList[i].Get()) {
                const SaberBG& bg = saberBGAsset->datas[i];
                b->Init(bg, unlocked(bg), currentBGId);
            }
        return;
    }
    PROPBOX_ASSERT(btnBGprefab && ModeServices::Pools(), "the backdrop picker has its button template and a pool");
    // Repeats the asserted condition as a real check, so where asserts do not stop the program the
    // list just stays empty.
    if (!btnBGprefab || !ModeServices::Pools()) return;
    for (const SaberBG& bg : saberBGAsset->datas) {
        engine::Handle<engine::Transform> t =
            ModeServices::Pools()->SpawnObject(btnBGprefab, {0, 0, 0}, engine::Quaternion{}, content.Get());
        if (!t) continue;
        btnBGItem* b = t->GetSceneObject().GetComponent<btnBGItem>();
        PROPBOX_ASSERT(b, "the backdrop picker's button template carries a btnBGItem");
        if (!b) continue;
        // Sets the scale under the new parent back to 1 whatever the spawn left there.
        t->SetLocalScale({1, 1, 1});
        b->Init(bg, unlocked(bg), currentBGId);
        t->GetSceneObject().SetActive(true);
        btnBGItemList.emplace_back(b);
    }
}

void PopUpBGSaber::ChangeBackground(const SaberBG& saberBG) {
    if (ScreenSaberSimulation* s = screenSaberSimulation.Get())
        if (s->BackGround) s->BackGround->sprite = saberBG.BackGround;
    // The id is kept even when the screen or its background is missing, so the choice is still
    // saved on hide.
    currentBGId = saberBG.id;
}

}  // namespace propbox
