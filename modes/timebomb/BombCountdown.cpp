/*
 * Counts down by frame time and asks for the tick before subtracting; the negated test leaves
 * zero, negative and NaN times idle.
 */
#include "modes/timebomb/BombCountdown.h"

namespace propbox {

void BombCountdown::Update() {
    if (!(countDownTime > 0)) return;
    engine::Log::Debug("{0}", countDownTime);
    if (countDownTime >= 2)
        if (BombSound* sound = bombSound.Get()) sound->PlayAudio(1);
    countDownTime -= engine::Time::DeltaTime();
    if (countDownTime <= 0) engine::Log::Debug("Bomb");
}

}  // namespace propbox
