// GameLevelBottle.h — one level object of the bottle shooter: its bottles (the targets, and the
// red ones), its paths and its decoration. It slides in from the right, wakes its paths and
// bottles when it has arrived (after the boss's introduction on a boss level), slides out to
// the left and goes; while a hit streak lasts it shakes.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class Bottle;
class GameLevelManager;
class Waypoint;

class GameLevelBottle : public engine::Component {
    PROPBOX_TYPE_NAME(GameLevelBottle)
public:
    static constexpr float kEnterX = 5, kLeaveX = -5;   // off the view to the right and the left
    static constexpr float kSlide = 0.8f;
    static constexpr float kShakeX = 0.05f, kShakeXTime = 0.05f, kShakeY = -0.05f, kShakeYTime = 0.03f;

    std::vector<engine::Handle<Bottle>> bottles;      // the targets: green and boss
    std::vector<engine::Handle<Bottle>> redBottles;
    std::vector<engine::TweenHandle> tweens;          // the shake
    std::vector<engine::Handle<Waypoint>> waypoints;
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;   // decoration
    bool isBoss = false;
    engine::TweenHandle tweenX, tweenY;
    // What the shake moves (authored): the level's content, so that the shake and the slide
    // each have a transform of their own.
    engine::Handle<engine::Transform> shaker;

    void transferIn();
    void transferOut();
    void VibrationEffect();
    void PLayVibrationEffect();
    void StopVibrationEffect();
    bool CheckDoneLevel(Bottle& bottle);
    int GetCountBottles() const { return int(bottles.size()); }

    void OnEnable() override;
    void Start() override;

private:
    GameLevelManager* Manager() const;
    void ShowBottleSprites(bool on);
    void WakeUp();
    engine::TweenHandle introCall_;
};

}  // namespace propbox
