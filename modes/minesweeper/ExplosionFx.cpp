/*
 * Reacts to a loss in two stages. OnLoseLevel plays the immediate effects in one go, then starts
 * the ShowBrokenScreen coroutine, which waits before showing the picture that Start has hidden.
 * The coroutine's handle stays in pending_ so that a later loss can replace the wait.
 */
#include "modes/minesweeper/ExplosionFx.h"

#include "audio/CameraShake.h"
#include "data/DataBombUser.h"
#include "engine/devices/Devices.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "services/ModeServices.h"

namespace propbox {

void ExplosionFx::Start() {
    if (brokenScene) brokenScene->SetActive(false);
    ModeServices::Listen(EventID::OnLoseLevel, {this, &ExplosionFx::OnLoseLevel});
}

void ExplosionFx::OnDestroy() { ModeServices::Unlisten(EventID::OnLoseLevel, {this, &ExplosionFx::OnLoseLevel}); }

void ExplosionFx::OnLoseLevel(std::any) {
    ModeServices::PlaySound(AudioType::Bomb_LOSE);
    if (engine::ParticleSystem* particles = explosionPartical.Get()) {
        // The burst starts at the mine that was tapped.
        const MineGameManager* gm = MineGameManager::Instance();
        // Without a manager or grid, or with no exploded cell, the burst still plays, from
        // wherever the particles already are.
        if (const GridController* grid = gm ? gm->gridController.Get() : nullptr)
            for (const Cell& c : grid->grid.Cells())
                if (c.exploded) {
                    engine::Vector3 at = grid->CellCenter(c.pos);
                    // Only x and y are moved: CellCenter returns the depth of the cell effects,
                    // which would override the particles' own z.
                    particles->GetTransform().SetPosition({at.x, at.y, particles->GetTransform().Position().z});
                    break;
                }
        particles->Play();
    }
    const DataBombUser* settings = ModeServices::Settings();
    if (settings && settings->HasVibration()) engine::Devices::GetHaptics().Impact(engine::HapticImpact::Heavy);
    if (CameraShake* shake = cameraShake.Get()) shake->Shake(0.15f, 0.1f);
    // Stopping the earlier wait keeps two losses close together from playing the glass sound
    // twice.
    if (pending_.IsRunning()) StopRoutine(pending_);
    pending_ = StartRoutine(ShowBrokenScreen(timeToShowBrokenScreen));
}

engine::Routine ExplosionFx::ShowBrokenScreen(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (brokenScene) brokenScene->SetActive(true);
    ModeServices::PlaySound(glassAudio);
}

}  // namespace propbox
