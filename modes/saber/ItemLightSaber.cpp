/*
 * Fills a catalogue cell from its saber data and posts that data as the selection, either on a tap
 * or after a rewarded video. The handlers read saberData when they run, so calling Init again
 * changes what an already wired cell opens.
 */
#include "modes/saber/ItemLightSaber.h"

#include "modes/saber/DataSaberUser.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void ItemLightSaber::Start() {
    UiKit::OnClick(btnOnClick, [this] {
        ModeServices::Post(EventID::SaberSelect, saberData);
        ModeServices::LoadBannerAds();
    });
    UiKit::OnClick(btnAds, [this] {
        // The video can outlast this cell, so the callback holds a handle and gives up if the cell
        // is gone.
        engine::Handle<ItemLightSaber> self(this);
        ModeServices::ShowRewardVideo(*this, [self] {
            ItemLightSaber* item = self.Get();
            if (!item) return;
            ModeServices::LoadBannerAds();
            // The unlock is recorded before the selection is posted, so listeners already find the
            // saber unlocked.
            if (auto* user = ModeServices::Data<DataSaberUser>()) user->UnlockSaber(item->saberData.idItem);
            ModeServices::Post(EventID::SaberSelect, item->saberData);
        }, "");
    });
}

void ItemLightSaber::Init(const SaberData& data, bool isLock) {
    outline.Apply(saberImg.Get(), data.fullSprite, isLock);
    // A locked cell's frame is lighter too, so the silhouette stands out on it.
    if (engine::Image* frame = picturePanel.Get()) frame->color = isLock ? lockedFrameColor : frameColor;
    if (btnAds) btnAds->GetSceneObject().SetActive(isLock);
    if (engine::Text* t = txtName.Get()) t->text = data.nameItem;
    saberData = data;
}

void ItemLightSaber::Shiny() {
    if (engine::ShineEffect* s = shineEffect.Get()) s->Play();
}

}  // namespace propbox
