/*
 * Pointer events on the press area set a held flag and become StartFire or EndFire calls on a game
 * manager looked up anew for each event. The flag changes even when no manager is found.
 */
#include "modes/saber/SaberFire.h"

#include "engine/core/Assert.h"
#include "modes/saber/GameManagerSaber.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
// Prefers the manager wired to the screen, then the singleton; null when neither exists, and the
// callers then skip the call.
GameManager* GameOf(ScreenSaberSimulation* s) {
    if (s && s->gameManager) return s->gameManager.Get();
    return GameManager::HasInstance() ? GameManager::Instance() : nullptr;
}
}  // namespace

void SaberFire::Start() {
    if (!screenSaberSimulation && UIManager::HasInstance())
        screenSaberSimulation = UIManager::Instance()->GetScreen<ScreenSaberSimulation>();
    PROPBOX_ASSERT(screenSaberSimulation, "the saber's press area lights the saber through the saber screen");
}

void SaberFire::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    if (GameManager* gm = GameOf(screenSaberSimulation.Get())) GameManagerSaber::StartFire(*gm);
}

void SaberFire::OnPointerUp(engine::PointerEventData&) {
    held_ = false;
    if (GameManager* gm = GameOf(screenSaberSimulation.Get())) GameManagerSaber::EndFire(*gm);
}

// Sliding back on does not relight the saber: OnPointerEnter does nothing, so it takes a new
// press.
void SaberFire::OnPointerExit(engine::PointerEventData&) {
    held_ = false;
    if (GameManager* gm = GameOf(screenSaberSimulation.Get())) GameManagerSaber::EndFire(*gm);
}

}  // namespace propbox
