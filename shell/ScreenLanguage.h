// ScreenLanguage.h — the language screen, first at every launch: one entry per available
// language; the next button goes on to the main menu through an interstitial. The stored
// language is selected shortly after start-up, whether or not the screen is shown.
#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "shell/toggleLang.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenLanguage : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenLanguage)
public:
    engine::Handle<engine::Button> btnNext;
    std::vector<engine::Handle<toggleLang>> toggleList;

    void OnInit() override;
    void OnShow() override;
    void ChangeLanguage(int id);
    void OnNextClick();

private:
    engine::Routine RestoreLanguage();
};

}  // namespace propbox
