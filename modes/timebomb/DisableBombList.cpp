/*
 * Subscribes to DeactiveBombScene once and activates bombListView whenever the event arrives;
 * listening_ pairs the subscription with its removal.
 */
#include "modes/timebomb/DisableBombList.h"

#include "services/ModeServices.h"

namespace propbox {

void DisableBombList::Start() {
    if (listening_) return;
    ModeServices::Listen(EventID::DeactiveBombScene, EventHandler(this, &DisableBombList::OnDeactiveBombScene));
    listening_ = true;
}

void DisableBombList::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::DeactiveBombScene, EventHandler(this, &DisableBombList::OnDeactiveBombScene));
    listening_ = false;
}

// Despite the name, this shows the list and leaves the bomb alone.
void DisableBombList::DisableBomb() {
    if (engine::SceneObject* view = bombListView.Get()) view->SetActive(true);
}

}  // namespace propbox
