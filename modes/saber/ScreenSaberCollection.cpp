/*
 * Lists the saber catalogue in pooled cells and previews one entry, which the play button opens on
 * the saber screen. Each showing builds or refreshes the cells and then posts SaberSelect for the
 * first one. That event, like any other carrying a SaberItem*, reaches SetUpPreview through
 * OnSelect and replaces saberData, the entry that the play button and Play work on. A locked entry
 * goes through a rewarded video first, and is unlocked and played from its callback.
 */
#include "modes/saber/ScreenSaberCollection.h"

#include "audio/PoolManager.h"
#include "core/FrameWorkUtility.h"
#include "engine/core/Assert.h"
#include "engine/ui/UiTweens.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenSaberCollection::OnInit() {
    ScreenBase::OnInit();
    saberItemList.clear();
    dataSaberUser = ModeServices::Data<DataSaberUser>();
    saberAssets = ModeServices::Asset<SaberAssets>();
    if (btnBack) btnBack->onClick.AddListener([this] { ModeServices::BackToMenu(*this, "", ModeServices::Banner::Keep); });
    if (btnPlay) btnPlay->onClick.AddListener([this] {
        DataSaberUser* user = dataSaberUser.Get();
        if (user && !user->IsUnlockSaber(saberData.idItem)) {
            // The play button shows the ad badge while the saber is locked: the saber is
            // unlocked by the rewarded video it promises, as every locked item of the app.
            engine::Handle<ScreenSaberCollection> self(this);
            // The callback can come after this screen is gone, so it holds a handle and checks it
            // instead of capturing the raw pointer.
            ModeServices::ShowRewardVideo(*this, [self] {
                ScreenSaberCollection* s = self.Get();
                if (!s) return;
                if (DataSaberUser* u = s->dataSaberUser.Get()) u->UnlockSaber(s->saberData.idItem);
                s->Play();
            }, "");
            return;
        }
        Play();
    });
    if (!listening_) {
        ModeServices::Listen(EventID::SaberSelect, EventHandler(this, &ScreenSaberCollection::OnSelect));
        listening_ = true;
    }
}

void ScreenSaberCollection::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::SaberSelect, EventHandler(this, &ScreenSaberCollection::OnSelect));
}

void ScreenSaberCollection::OnSelect(std::any arg) {
    // The payload is itself a pointer, so the cast gives a pointer to it, or null when the event
    // carries something else, such as a SaberData.
    if (SaberItem* const* item = std::any_cast<SaberItem*>(&arg)) SetUpPreview(*item);
}

void ScreenSaberCollection::Play() {
    if (UIManager* ui = ModeServices::Pages(); !screenSaberSimulation && ui)
        screenSaberSimulation = ui->GetScreen<ScreenSaberSimulation>();
    ScreenSaberSimulation* screen = screenSaberSimulation.Get();
    if (!screen) return;
    screen->saberData = saberData;
    OnHide();
    screen->OnShow();
}

void ScreenSaberCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnList();
    FrameWorkUtility::SetActive(previewPanel.Get(), true, 0);
    if (engine::RectTransform* panel = mainPanel.Get()) {
        // A slide still running from an earlier showing would go on moving the panel against the
        // new one.
        engine::Tweens::Kill(*panel);
        engine::Tweens::AnchorPosY(*panel, 0, 0.5f);
    }
}

void ScreenSaberCollection::OnHide() {
    ScreenBase::OnHide();
    // The chosen cell's effect is switched off by hand here; the cells are kept for the next
    // showing.
    if (SaberItem* item = currentSaberItem.Get())
        if (engine::SceneObject* fx = item->lightningEffect.Get()) fx->SetActive(false);
    FrameWorkUtility::SetActive(previewPanel.Get(), false, 0);
    if (engine::RectTransform* panel = mainPanel.Get()) {
        engine::Tweens::Kill(*panel);
        engine::RectTransform* own = GetSceneObject().GetRectTransform();
        // The panel is parked one screen height down, ready for OnShow to slide it up to 0: with a
        // height of 1920 it waits at y = -1920.
        panel->SetLocalPosition({0, own ? -own->GetRect().height : 0, 0});
    }
}

void ScreenSaberCollection::SpawnList() {
    if (!saberAssets) return;
    DataSaberUser* user = dataSaberUser.Get();
    // Init of these cells takes "unlocked", the opposite sense of the flag ItemLightSaber takes.
    // Without user data each entry counts as locked.
    auto unlocked = [user](const SaberData& d) { return user && user->IsUnlockSaber(d.idItem); };
    if (saberItemList.empty()) {
        PROPBOX_ASSERT(itemSaberPrefab && ModeServices::Pools(),
                       "the saber showcase has its cell template and a pool");
        if (!itemSaberPrefab || !ModeServices::Pools()) return;
        for (const SaberData& entry : saberAssets->datas) {
            engine::Handle<engine::Transform> t =
                ModeServices::Pools()->SpawnObject(itemSaberPrefab, {0, 0, 0}, engine::Quaternion{}, content.Get());
            if (!t) continue;
            SaberItem* item = t->GetSceneObject().GetComponent<SaberItem>();
            if (!item) continue;
            t->SetLocalScale({1, 1, 1});
            item->Init(entry, unlocked(entry));
            t->GetSceneObject().SetActive(true);
            saberItemList.emplace_back(item);
        }
    } else {
        for (size_t i = 0; i < saberItemList.size() && i < saberAssets->datas.size(); ++i)
            if (SaberItem* item = saberItemList[i].Get()) item->Init(saberAssets->datas[i], unlocked(saberAssets->datas[i]));
    }
    // Once the cells have woken (and listen), the first one is selected.
    FrameWorkUtility::OnEndOfFrame(*this, [this] {
        // As this is queued on each showing that has cells, the preview goes back to the first
        // saber every time.
        if (!saberItemList.empty())
            if (SaberItem* first = saberItemList.front().Get()) ModeServices::Post(EventID::SaberSelect, first);
    });
}

void ScreenSaberCollection::SetUpPreview(SaberItem* item) {
    if (!item) return;
    // A copy is kept, so Play and the unlocking read the previewed entry without needing the cell.
    saberData = item->saberData;
    if (engine::Text* t = weaponName.Get()) t->text = saberData.nameItem;
    if (engine::Image* img = previewImage.Get()) img->sprite = saberData.horizontalSprite;
    currentSaberItem = item;
    DataSaberUser* user = dataSaberUser.Get();
    if (engine::SceneObject* icon = IconAdsOfPlayBtn.Get()) icon->SetActive(!user || !user->IsUnlockSaber(saberData.idItem));
}

}  // namespace propbox
