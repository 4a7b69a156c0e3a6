// BottleArt.h — the bottle shooter's pictures from assets/art/bottle: bottles lying neck first
// and their shards, the boss's bottle, portraits, aura and emojis, the decoration of the
// levels, the backdrops and the mode's icons. World sprites carry their size in world units.
#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

struct BottleArt {
    static constexpr int kShardShapes = 4;
    static constexpr int kEmojis = 3;
    static constexpr int kMaxHearts = 8;   // the most hit points a boss can show

    // art/bottle/NAME.svg at its native size, `pixelsPerUnit` giving its world size; cached.
    static engine::Sprite Get(const std::string& name, int width, int height, float pixelsPerUnit = 100);

    static engine::Sprite Bottle(BottleType kind);     // green and red: 1 × 0.42 units
    static engine::Sprite BossBody();                  // 1.5 × 0.75 units
    static engine::Sprite Shard(BottleType kind, int shape);
    static engine::Sprite Spark();
    // A boss's portrait ("king", "pirate", "robot", "dragon"); empty for any other name.
    static engine::Sprite BossPortrait(const std::string& name);
    static engine::Sprite Aura();
    static engine::Sprite Emoji(bool good, int index);
    static engine::Sprite ChatFrame();
    // A piece of decoration ("crate", "barrel", "shelf", "lamp", "target", "cactus", "star",
    // "sandbags"); empty for any other name.
    static engine::Sprite Decoration(const std::string& name);
    static engine::Sprite FieldBackdrop();             // the whole view behind a level
    static engine::Sprite HomeBackdrop();
    static engine::Sprite Stand();                     // what the display gun rests on
    static engine::Sprite SightLine();                 // the line of fire: 0.25 × 5.83 units
    // UI pictures: heart, left, right, favorite, home, bottle.
    static engine::Sprite Icon(const std::string& name);
};

}  // namespace propbox
