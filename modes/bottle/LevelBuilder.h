// LevelBuilder.h — builds a level object of the bottle shooter from its layout: the level
// (GameLevelBottle) placed off the view to the right, its content (what the streak shakes)
// holding the paths, the bottles with their shards and effects, the decoration and the four
// walls round the field.
#pragma once

#include "engine/core/Engine.h"
#include "modes/bottle/LevelLayout.h"

namespace propbox::LevelBuilder {

// The field the walls close in, in world units (the view is 5.6 wide and 10 high).
inline constexpr float kFieldHalfWidth = 2.85f;
inline constexpr float kFieldTop = 3.9f, kFieldBottom = -4.2f;
inline constexpr float kBottleRadius = 0.3f, kBossRadius = 0.5f;
inline constexpr int kGlassSounds = 5;   // "Glass_0" … "Glass_4"

void Build(engine::SceneObject& root, const LevelLayout& layout);

}  // namespace propbox::LevelBuilder
