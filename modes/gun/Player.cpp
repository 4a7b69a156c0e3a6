#include "modes/gun/Player.h"

namespace propbox {

void Player::OnInit() {
    shootType = ShootType::Single;
    isEffect = true;
    isReload = false;
    isBottleMode = false;
    isStart = false;
    isGundefault = false;
    rotateSpeed = 3;
    defaultSpeed = 3;
    increasedSpeed = 10;
    recoilReduction = 5;
}

}  // namespace propbox
