/*
 * Starts a boot routine that runs the modes' boot steps before the audio manager's OnInit, waiting
 * for each of the two managers in turn.
 */
#include "core/Master.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"

namespace propbox {

void Master::Initiate() {
    MonoSingleton<Master>::Initiate();
    KeepAndRetireEarlierCopies();
    StartRoutine(Boot());
}

engine::Routine Master::Boot() {
    isMasterReady = false;
    isMasterLoaded = false;
    co_await engine::WaitUntil([] { return GameManager::Instance() != nullptr; });
    GameManager::Instance()->OnInit();
    co_await engine::WaitUntil([] { return AudioManager::Instance() != nullptr; });
    AudioManager::Instance()->OnInit();
    // Set only after both OnInit calls have returned.
    isMasterReady = true;
    engine::Log::SetEnabled(true);
}

}  // namespace propbox
