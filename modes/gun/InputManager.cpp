/*
 * Prepares the shake filter and the player link once; by default the factor comes to 1/60.
 */
#include "modes/gun/InputManager.h"

#include "core/GameManager.h"

namespace propbox {

void InputManager::Start() {
    // Squares in place, so a second call would turn 4 into 16.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    lowPassValue = GetSceneObject().GetEngine().GetInput().Acceleration();
    if (GameManager* gm = GameManager::Instance()) player = gm->player;
}

}  // namespace propbox
