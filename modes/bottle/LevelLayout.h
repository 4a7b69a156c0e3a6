// LevelLayout.h — what one authored level of the bottle shooter holds, as read from the level
// list: its paths with the bottles that travel on them, its decoration and its boss. The level
// builder turns it into the level object.
#pragma once

#include <string>
#include <vector>

#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

struct PathLayout {
    BottleRules::Point center;                  // the path's position in the field
    std::vector<BottleRules::Point> points;     // offsets from it, in travel order
    bool forwardDirection = false;              // travel towards lower indices
    FrameType frameType = FrameType::square;
    float speed = 1;                            // world units per second of its bottles
    float start = 0;                            // where along the path (0..1) the first bottle sits
    std::vector<BottleType> bottles;            // spread evenly along the path
};

struct DecorationLayout {
    std::string art;
    BottleRules::Point at;
    float scale = 1;
};

struct LevelLayout {
    int number = 0;                             // the level number, from 1
    std::vector<PathLayout> paths;
    std::vector<DecorationLayout> decoration;
    std::string bossPortrait;                   // empty without a boss
    int glassSeed = 0;                          // picks each bottle's break sound and shards
};

// Where a fraction `t` (0..1) of the way round the closed path lies, as an offset from its
// centre.
BottleRules::Point PointAlong(const PathLayout& path, float t);

}  // namespace propbox
