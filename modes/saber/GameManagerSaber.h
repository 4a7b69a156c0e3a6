// GameManagerSaber.h — the saber operations of the game manager: spawn the chosen saber under
// the saber holder, destroy it, and switch the held saber on, off or back to its start.
#pragma once

#include "core/GameManager.h"
#include "modes/saber/SaberData.h"

namespace propbox {

class BaseSaber;
class ColorSlider;

struct GameManagerSaber {
    // Spawns the template of `saberData` through the pool manager at the holder's origin, at
    // scale 5, keeps it as the manager's saber and hands it the colour bar. Empty (and a log
    // line) for a missing template or one without a BaseSaber.
    static BaseSaber* SpawnSaber(GameManager& gm, const SaberData& saberData, ColorSlider* colorSlider);
    static void DestroySaber(GameManager& gm);
    static void StartFire(GameManager& gm);
    static void EndFire(GameManager& gm);
    static void ResetSaber(GameManager& gm);
};

}  // namespace propbox
