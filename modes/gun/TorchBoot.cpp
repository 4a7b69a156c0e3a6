/*
 * Calls InitFlash on the player once, then destroys itself.
 */
#include "modes/gun/TorchBoot.h"

#include "modes/gun/Player.h"

namespace propbox {

void TorchBoot::Start() {
    if (Player* p = player.Get()) p->InitFlash();
    engine::Destroy(*this);
}

}  // namespace propbox
