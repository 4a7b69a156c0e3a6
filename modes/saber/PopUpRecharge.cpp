#include "modes/saber/PopUpRecharge.h"

#include "audio/AudioManager.h"
#include "services/ModeServices.h"

namespace propbox {

void PopUpRecharge::OnInit() {
    PopupBase::OnInit();
    if (btnRecharge) btnRecharge->onClick.AddListener([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
        engine::Handle<PopUpRecharge> self(this);
        ModeServices::ShowAdUnit(*this, [self] {
            PopUpRecharge* p = self.Get();
            if (!p) return;
            p->rechargeCallback();
            p->OnHide();
        }, "reload_saber");
    });
}

void PopUpRecharge::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
}

}  // namespace propbox
