// WeaponDisplay.h — what a weapon reports to while it is in hand: the magazine display, the
// shot flash and whether the screen takes touches. The in-game gun screen answers it; a game
// screen that fires the same weapons elsewhere can answer it too.
#pragma once

namespace propbox {

class WeaponDisplay {
public:
    virtual ~WeaponDisplay() = default;
    virtual void SetBulletText() = 0;
    virtual void UpdateBullet(int count) = 0;
    virtual void ShowFlashScreen() = 0;
    // The weapon stops the screen's touches when its magazine runs dry; the out-of-bullets
    // popup gives them back when it closes.
    virtual void SetTakesTouches(bool on) = 0;
};

}  // namespace propbox
