/*
 * Reports an app activation to analytics once a start deferred through the dispatcher has
 * finished, and stops game time while another screen covers the game.
 */
#include "services/SocialMgr.h"

#include "services/AnalyticsManager.h"
#include "services/KeepFirstCopy.h"

namespace propbox {

void SocialMgr::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
    if (initialized_) {
        ActivateApp();
        return;
    }
    // The local service starts on the next frame, as an outside one would call back.
    engine::Handle<SocialMgr> self(this);
    // The queued call holds a handle, not `this`, because the component may be destroyed before
    // the dispatcher runs it.
    GetSceneObject().GetEngine().GetDispatcher().Enqueue([self] {
        if (SocialMgr* s = self.Get()) s->OnInitialized();
    });
}

void SocialMgr::OnDestroy() {
    // Only the registered copy clears the handle, so destroying a duplicate leaves the first one
    // reachable.
    if (instance.Get() == this) instance.Reset();
}

void SocialMgr::OnInitialized() {
    initialized_ = true;
    if (IsInitialized()) ActivateApp();
    else engine::Log::Error("Failed to initialize the social service");
}

void SocialMgr::ActivateApp() {
    if (AnalyticsManager* a = AnalyticsManager::Instance())
        a->Track("social", "activate_app", nlohmann::ordered_json::object());
}

void SocialMgr::OnVisibilityChanged(bool gameShown) { engine::Time::SetTimeScale(gameShown ? 1.0f : 0.0f); }

}  // namespace propbox
