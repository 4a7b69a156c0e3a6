/*
 * Ties the list of language toggles to the stored language id. OnInit starts a routine that
 * selects the stored language after a tenth of a second, OnShow marks the toggles that match the
 * id, and the next button leads to ScreenSelectMode by way of an ad. The id is read here but not
 * written.
 */
#include "shell/ScreenLanguage.h"

#include "audio/AudioManager.h"
#include "engine/devices/Localization.h"
#include "services/AdsManager.h"
#include "services/SecondNetworkAdsManager.h"
#include "shell/LanguageStore.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenLanguage::OnInit() {
    ScreenBase::OnInit();
    if (engine::Button* b = btnNext.Get()) b->onClick.AddListener([this] { OnNextClick(); });
    StartRoutine(RestoreLanguage());
}

engine::Routine ScreenLanguage::RestoreLanguage() {
    co_await engine::WaitSeconds(0.1f);
    ChangeLanguage(LanguageStore::Get());
}

void ScreenLanguage::OnShow() {
    ScreenBase::OnShow();
    int stored = LanguageStore::Get();
    for (auto& h : toggleList) {
        toggleLang* t = h.Get();
        if (!t) continue;
        // Toggles that do not match are switched off explicitly, which clears a mark left from an
        // earlier show.
        if (t->LanguageId == stored) t->Active();
        else t->Deactive();
    }
}

void ScreenLanguage::ChangeLanguage(int id) { engine::Localization::Select(id); }

void ScreenLanguage::OnNextClick() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    auto done = [] {
        if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->LoadBannerAds();
        if (!UIManager::HasInstance()) return;
        UIManager::Instance()->ShowScreen("ScreenSelectMode");
        UIManager::Instance()->HideScreen("ScreenLanguage");
    };
    // Going on is left to the callback, which is tied to this screen; without an ads manager it
    // runs at once, so the button still leads on.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdUnit(engine::OwnedAction(*this, done), "skip_language", nullptr, false);
    else done();
}

}  // namespace propbox
