/*
 * Back posts DeactiveBombScene before it switches anything off, then hides the parent, if there is
 * one, and the bomb; TurnOffBrokenScene reruns OnInit on the BombSetup beside it.
 */
#include "modes/timebomb/BackButtonTimeBomb.h"

#include "modes/timebomb/BombSetup.h"
#include "services/ModeServices.h"

namespace propbox {

void BackButtonTimeBomb::Back() {
    ModeServices::Post(EventID::DeactiveBombScene);
    if (engine::Transform* parent = GetTransform().Parent()) parent->GetSceneObject().SetActive(false);
    GetSceneObject().SetActive(false);
}

void BackButtonTimeBomb::TurnOffBrokenScene() {
    if (auto* bomb = GetSceneObject().GetComponent<TimeBomb::BombSetup>()) bomb->OnInit();
}

}  // namespace propbox
