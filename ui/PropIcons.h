// PropIcons.h — the flat vector icons of the app's props and controls (gun, saber, stun gun,
// bomb, mine, bottle, globe, gear, star), for the main menu, the tab bar and the house ads.
#pragma once

#include <string>

#include "engine/core/Sprite.h"

namespace propbox {

enum class PropIcon {
    Gun, Saber, StunGun, Bomb, Mine, Bottle, Globe, Gear, StarGold, StarSilver, Bell, Wifi, Check,
    Collection, NoAds, Play, Lock, Back,
    PlayOnAccent   // the play badge for a light accent fill: a dark disc, so it does not vanish there
};

// The icon at a native size (square), cached per kind and size.
engine::Sprite PropIconSprite(PropIcon icon, int size);

}  // namespace propbox
