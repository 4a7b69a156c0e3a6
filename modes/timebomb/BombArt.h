// BombArt.h — the time bomb's pictures: the bombs (assets/art/bombs), the clock dial's face
// and finger, the backdrop behind a bomb, an explosion's flash, fireball, smoke and debris,
// the cracked glass, and the icons of the bomb screens. Drawn as SVG, cached.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace propbox {

struct BombArt {
    // A bomb's drawing, assets/art/bombs/NAME.svg (the catalogue's picture).
    static engine::Sprite Bomb(const std::string& name);
    // The dial: a metal bezel round a face with sixty marks (every fifth long), drawn for
    // `accent` (the colour of the 0 mark); square, the centre in the middle.
    static engine::Sprite DialFace(const std::string& accent);
    // The finger over a face of the same size: pointing up from the centre, with its hub.
    static engine::Sprite DialHand(const std::string& color);
    // The world backdrop behind a bomb, 1080×1920 at 192 pixels a unit (the camera's view).
    static engine::Sprite Stage();
    // A soft white-hot disc fading out through yellow and orange.
    static engine::Sprite Flash();
    // A puff of smoke for the particles.
    static engine::Sprite Smoke();
    // The ball of fire of an explosion: white-hot in the middle, a billowing orange-red rim.
    static engine::Sprite Fireball();
    // A piece of the bomb thrown by the blast.
    static engine::Sprite Debris();
    // Broken glass over a whole 1080×1920 screen: an impact with radial and ring cracks,
    // loose shards catching the light, the rest of the screen seen through it.
    static engine::Sprite CrackedGlass();
    static const std::string& CrackedGlassSvg();
    // back, settings, ad, prev, next, lock, hand (a pointing hand for hints), close
    static engine::Sprite Icon(const std::string& name);
};

}  // namespace propbox
