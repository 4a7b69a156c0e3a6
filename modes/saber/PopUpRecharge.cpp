/*
 * Offers a refill behind an ad and leaves what refilling and going back mean to two callbacks,
 * which the owning page sets beforehand.
 */
#include "modes/saber/PopUpRecharge.h"

#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void PopUpRecharge::OnInit() {
    PopupBase::OnInit();
    UiKit::OnClick(btnRecharge, [this] {
        engine::Handle<PopUpRecharge> self(this);
        ModeServices::ShowAdUnit(*this, [self] {
            PopUpRecharge* p = self.Get();
            if (!p) return;
            p->rechargeCallback();
            p->OnHide();
        }, "reload_saber");
    });
}

bool PopUpRecharge::OnBack() {
    // A hidden popup reports false and leaves its callback alone, so the back key is not taken
    // from another page.
    if (!IsShown()) return false;
    OnHide();
    backCallback();
    return true;
}

void PopUpRecharge::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
}

}  // namespace propbox
