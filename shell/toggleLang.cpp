/*
 * Each entry both posts and listens to the same event, with its own pointer as the payload. One
 * click therefore reaches OnSelected in every registered entry, and comparing that pointer with
 * this decides which mark to draw.
 */
#include "shell/toggleLang.h"

#include "audio/AudioManager.h"
#include "core/EventDispatcher.h"
#include "shell/LanguageStore.h"
#include "shell/ScreenLanguage.h"
#include "ui/UIManager.h"

namespace propbox {

void toggleLang::Start() {
    EventDispatcherExtension::RegisterListener(*this, EventID::ChangeLanguge, EventHandler(this, &toggleLang::OnSelected));
    registered_ = true;
    if (engine::Button* b = btnOnClick.Get()) b->onClick.AddListener([this] { OnClick(); });
}

void toggleLang::OnDestroy() {
    // Removal names the same event and method as the registration in Start, and is skipped if
    // Start never ran or the dispatcher is already gone.
    if (registered_ && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::ChangeLanguge, EventHandler(this, &toggleLang::OnSelected));
    registered_ = false;
}

void toggleLang::OnClick() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    EventDispatcherExtension::PostEvent(*this, EventID::ChangeLanguge, this);
    if (auto* screen = UIManager::HasInstance() ? UIManager::Instance()->GetScreen<ScreenLanguage>() : nullptr)
        screen->ChangeLanguage(LanguageId);
    else
        engine::Log::Error("Invalid screen ScreenLanguage");
    LanguageStore::Set(LanguageId);
}

void toggleLang::OnSelected(std::any toggle) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a foreign
    // payload leaves the marks as they were.
    toggleLang* const* posted = std::any_cast<toggleLang*>(&toggle);
    if (!posted) {
        engine::Log::Error("ChangeLanguge was posted without a language entry; the marks stay");
        return;
    }
    if (*posted == this) Active();
    else Deactive();
}

void toggleLang::Active() {
    if (engine::Image* d = dot.Get()) d->sprite = iconActive;
}

void toggleLang::Deactive() {
    if (engine::Image* d = dot.Get()) d->sprite = iconDisabled;
}

}  // namespace propbox
