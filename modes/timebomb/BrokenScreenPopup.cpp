/*
 * Closes the cracked-glass popup after kShowSeconds, or from its button once ShowAdUnit calls
 * back. Both ways end in Close, which hides the popup, then resets the bomb through its
 * BackButtonTimeBomb, or through OnInit when it has none.
 */
#include "modes/timebomb/BrokenScreenPopup.h"

#include "audio/AudioManager.h"
#include "core/FrameWorkUtility.h"
#include "modes/timebomb/BackButtonTimeBomb.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox::TimeBomb {

void BrokenScreenPopup::Start() {
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] {
        engine::Handle<BrokenScreenPopup> self(this);
        ModeServices::ShowAdUnit(*this, [self] {
            // The popup may be gone by the time this runs, so SetDone does not depend on it.
            ModeServices::SetDone();
            if (BrokenScreenPopup* popup = self.Get()) popup->Close();
        }, "close_broken");
    });
}

void BrokenScreenPopup::OnShow() {
    PopupBase::OnShow();
    ModeServices::SetDone();
    // Stops a timer left from an earlier show, which would close this one too soon.
    StopRoutine(autoClose_);
    autoClose_ = FrameWorkUtility::InSeconds(*this, kShowSeconds, [this] { Close(); });
}

void BrokenScreenPopup::OnHide() {
    PopupBase::OnHide();
    StopRoutine(autoClose_);
}

void BrokenScreenPopup::Close() {
    StopRoutine(autoClose_);
    if (ModeTimeBombUI::HasInstance()) ModeTimeBombUI::Instance()->HidePopup(kTypeName);
    else OnHide();
    if (BombSetup* bomb = bombSetup.Get()) {
        if (auto* back = bomb->GetSceneObject().GetComponent<BackButtonTimeBomb>()) back->TurnOffBrokenScene();
        else bomb->OnInit();
    }
    bombSetup.Reset();
}

}  // namespace propbox::TimeBomb
