// Bottle.h — a bottle travelling along its path, point by point, turning towards the point it
// heads for. A projectile breaks a green bottle (a target: it counts) or a red one (the wrong
// target: the streak ends); a boss loses a hit point, stands dazed a moment and shows an emoji,
// and breaks at zero. A broken bottle takes no further hits and is hidden a second later.
#pragma once

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Physics2D.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

class GameLevelManager;
class ShotSweep;
class Waypoint;

class Bottle : public engine::Component {
    PROPBOX_TYPE_NAME(Bottle)
public:
    static constexpr float kReachDistance = 0.1f;   // a point counts as reached this close
    static constexpr float kTurnRate = 8;           // of the remaining turn, a second
    static constexpr float kBossStun = 0.5f, kBossLastStun = 1.5f;
    static constexpr float kBossCountDelay = 0.5f;  // from the last hit to the level counting it
    static constexpr float kHideDelay = 1.0f;       // from the break to hiding the bottle
    static constexpr float kUnmanagedCountDelay = 0.3f;

    float moveSpeed = 0.6f;                          // world units a second (authored)
    engine::Handle<Waypoint> waypoint;               // its path (authored)
    engine::Handle<engine::Animator> anim;           // "Explode" plays the break
    engine::Handle<engine::ParticleSystem> particle; // the boss's destruction effect
    BottleType color = BottleType::Green;
    engine::Handle<engine::SceneObject> chatFrame;
    std::vector<engine::Handle<engine::ParticleSystem>> goodParticles, badParticles;
    std::string tagDetect = "Bullet";
    int32_t _currentWaypointIndex = 0;
    float _maxHealthBoss = 0;
    engine::Handle<engine::SpriteRenderer> _avtBoss;
    bool _stunned = false;
    float _interval = 0;
    bool _isRunning = false;
    float _intervalEmoji = 0;
    engine::Handle<GameLevelManager> _gameLevelManager;

    // Authored beside them: where projectiles touch it, its own break sound (the table's
    // ExplodeBottle when empty) and the glass dust of its break.
    engine::Handle<engine::CircleCollider2D> hitShape;
    engine::AudioClipPtr glassClip;
    engine::Handle<engine::ParticleSystem> shatter;

    engine::Vector3 CurrentPointPosition() const;
    int CheckFirstPoint() const;
    // True when the bottle may move: not dazed, and the level and the player have started.
    bool StopMove() const;
    void Move();
    bool CurrentPointPositionReached() const;
    void UpdateCurrentPointIndex();
    void ShowEmoji(bool isHit);
    void DeActiveChatFrame(float duration);
    void Explode();
    bool IsBroken() const { return broken_; }
    // The sprite that shows the bottle: its own, or for a boss its first child's.
    engine::SpriteRenderer* BodySprite() const;

    void Awake() override;   // readies the break, so that breaking makes nothing new
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void HitBoss();
    GameLevelManager* Manager() const;
    bool broken_ = false;
    engine::TweenHandle chatCall_, hideCall_, countCall_;
    engine::Handle<ShotSweep> sweep_;
};

}  // namespace propbox
