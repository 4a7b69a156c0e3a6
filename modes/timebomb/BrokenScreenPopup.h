// BrokenScreenPopup.h — the cracked screen of the time bomb scene: the glass over every page
// after an explosion. It goes away by itself after 5 s, or at a tap through an interstitial,
// and the bomb is set up again either way.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "modes/timebomb/BombSetup.h"
#include "ui/ScreenBase.h"

namespace propbox::TimeBomb {

class BrokenScreenPopup : public PopupBase {
    PROPBOX_TYPE_NAME(BrokenScreenPopup)
public:
    static constexpr float kShowSeconds = 5;

    engine::Handle<engine::Button> closeButton;   // the whole glass
    engine::Handle<BombSetup> bombSetup;          // the bomb that broke it

    void OnShow() override;
    void OnHide() override;
    void Start() override;

private:
    void Close();   // hides the glass and sets the bomb up again
    engine::RoutineHandle autoClose_;
};

}  // namespace propbox::TimeBomb
