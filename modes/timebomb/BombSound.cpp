/*
 * Schedules a bomb's tick clip, which is read when the delay ends and not when PlayAudio is
 * called.
 */
#include "modes/timebomb/BombSound.h"

#include "audio/AudioManager.h"
#include "engine/core/Tweens.h"

namespace propbox {

void BombSound::PlayAudio(float rate) {
    engine::Handle<BombSound> self(this);
    engine::Tweens::DelayedCall(*this, rate, [self] {
        BombSound* sound = self.Get();
        // The component may be destroyed during the wait.
        if (!sound) return;
        engine::Log::Debug("play audio");
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySoundBomb(sound->timeTickAudio, false);
    }, true);
}

}  // namespace propbox
