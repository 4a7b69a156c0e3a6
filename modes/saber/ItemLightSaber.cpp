#include "modes/saber/ItemLightSaber.h"

#include "modes/saber/DataSaberUser.h"
#include "modes/saber/SaberArt.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void ItemLightSaber::Start() {
    UiKit::OnClick(btnOnClick, [this] {
        ModeServices::Post(EventID::SaberSelect, saberData);
        ModeServices::LoadBannerAds();
    });
    UiKit::OnClick(btnAds, [this] {
        engine::Handle<ItemLightSaber> self(this);
        ModeServices::ShowRewardVideo(*this, [self] {
            ItemLightSaber* item = self.Get();
            if (!item) return;
            ModeServices::LoadBannerAds();
            if (auto* user = ModeServices::Data<DataSaberUser>()) user->UnlockSaber(item->saberData.idItem);
            ModeServices::Post(EventID::SaberSelect, item->saberData);
        }, "");
    });
}

void ItemLightSaber::Init(const SaberData& data, bool isLock) {
    if (engine::Image* img = saberImg.Get()) {
        img->sprite = data.fullSprite;
        img->color = isLock ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    }
    // A black silhouette vanishes on a dark frame: a locked cell gets a lighter frame, and
    // copies of the picture a few pixels out round it in a light grey draw its outline.
    if (engine::Image* frame = picturePanel.Get()) frame->color = isLock ? lockedFrameColor : frameColor;
    for (auto& h : outline)
        if (engine::Image* copy = h.Get()) {
            copy->sprite = isLock ? SaberArt::Silhouette(data.fullSprite) : nullptr;
            copy->color = outlineColor;
            copy->GetSceneObject().SetActive(isLock);
        }
    if (btnAds) btnAds->GetSceneObject().SetActive(isLock);
    if (engine::Text* t = txtName.Get()) t->text = data.nameItem;
    saberData = data;
}

void ItemLightSaber::Shiny() {
    if (engine::ShineEffect* s = shineEffect.Get()) s->Play();
}

}  // namespace propbox
