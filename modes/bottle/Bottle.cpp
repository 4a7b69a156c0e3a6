/*
 * Moves a bottle along its waypoints and turns the shots that touch it into breaks, sounds and
 * level progress. Update runs down the stun and emoji timers, then moves an unbroken bottle and
 * picks the next point on arrival. OnEnable registers it as a target of a ShotSweep, and
 * OnTriggerEnter2D takes the hit, which ends the game, counts towards the level or costs the boss
 * a heart. Once broken_ is set, movement and further hits stop, and a delayed call hides the
 * object.
 */
#include "modes/bottle/Bottle.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "engine/world/WorldTweens.h"
#include "modes/bottle/GameLevelBottle.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/ShotSweep.h"
#include "modes/bottle/Waypoint.h"

namespace propbox {

namespace {
const std::string kExplode = "Explode";
const std::string kIdle = "Idle";

AudioManager* Audio() { return AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; }

void OneShot(AudioType type) {
    if (AudioManager* a = Audio()) a->PlayOnceShot(type);
}
}  // namespace

// Start stores the manager; until then, or once that handle is empty, the parents are searched on
// each call. The result can be null, so callers check it.
GameLevelManager* Bottle::Manager() const {
    if (GameLevelManager* m = _gameLevelManager.Get()) return m;
    return GetSceneObject().GetComponentInParent<GameLevelManager>();
}

// A boss carries its picture on its first child, the one HitBoss hides at the last hit; other
// bottles have it on their own object.
engine::SpriteRenderer* Bottle::BodySprite() const {
    if (color != BottleType::Boss) return GetSceneObject().GetComponent<engine::SpriteRenderer>();
    const auto& children = GetTransform().Children();
    return children.empty() ? nullptr : children.front()->GetSceneObject().GetComponent<engine::SpriteRenderer>();
}

// Without a waypoint the bottle is its own target, so Move leaves it in place.
engine::Vector3 Bottle::CurrentPointPosition() const {
    Waypoint* w = waypoint.Get();
    return w ? w->GetWaypointPosition(_currentWaypointIndex) : GetTransform().Position();
}

int Bottle::CheckFirstPoint() const {
    Waypoint* w = waypoint.Get();
    if (!w || w->points.empty()) return 0;
    // A path holds a handful of points; the rules take them in world space.
    BottleRules::Point points[32];
    // Only the first 32 points can be chosen as the start, which keeps the array on the stack
    // within bounds.
    const int n = int(std::min<size_t>(w->points.size(), 32));
    for (int i = 0; i < n; ++i) {
        engine::Vector3 p = w->GetWaypointPosition(i);
        points[i] = {p.x, p.y};
    }
    const engine::Vector3 b = GetTransform().Position();
    return BottleRules::FirstPoint(points, n, {b.x, b.y}, w->forwardDirection, w->frameType);
}

// True means the bottle may move: the level has started and no stun is running. Move reads it that
// way round.
bool Bottle::StopMove() const {
    if (_stunned) return false;
    GameLevelManager* m = Manager();
    return m && m->IsStart();
}

void Bottle::Move() {
    const float dt = engine::Time::DeltaTime();
    const float m = StopMove() ? 1.0f : 0.0f;
    if (m == 0) return;   // neither moves nor turns
    engine::Transform& t = GetTransform();
    const engine::Vector3 at = t.Position();
    const engine::Vector3 target = CurrentPointPosition();
    const BottleRules::Point next = BottleRules::MoveTowards({at.x, at.y}, {target.x, target.y}, moveSpeed * dt * m);
    t.SetPosition({next.x, next.y, at.z});
    const float dx = target.x - next.x, dy = target.y - next.y;
    if (dx == 0 && dy == 0) return;   // on the point: no heading to turn to
    const float heading = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    engine::Vector3 euler = t.LocalEulerAngles();
    // Brings the angle into the -180 to 180 range that atan2 gives, so 350 becomes -10 and
    // compares directly with the heading.
    float z = euler.z > 180 ? euler.z - 360 : euler.z;
    euler.z = BottleRules::TurnTowards(z, heading, dt * kTurnRate * m);
    t.SetLocalEulerAngles(euler);
}

bool Bottle::CurrentPointPositionReached() const {
    return engine::Vector3::Distance(GetTransform().Position(), CurrentPointPosition()) < kReachDistance;
}

void Bottle::UpdateCurrentPointIndex() {
    Waypoint* w = waypoint.Get();
    if (!w) return;
    _currentWaypointIndex = BottleRules::NextPoint(_currentWaypointIndex, int(w->points.size()), w->forwardDirection);
}

void Bottle::Awake() {
    // Entering the break once, and the rest pose straight after, finds the shards the break
    // moves; a level is built off the view, so neither shows.
    if (engine::Animator* a = anim.Get()) {
        a->Play(kExplode);
        a->Play(kIdle);
    }
}

void Bottle::Start() {
    _intervalEmoji = 0;
    _interval = 0;
    _isRunning = false;
    _stunned = false;
    _gameLevelManager = GetSceneObject().GetComponentInParent<GameLevelManager>();
    if (!_gameLevelManager && GameLevelManager::HasInstance()) _gameLevelManager = GameLevelManager::Instance();
    _currentWaypointIndex = CheckFirstPoint();
    GameLevelManager* m = _gameLevelManager.Get();
    if (!m) return;
    // The hearts belong to the boss: a bottle of a boss level that starts after it must not
    // hide them.
    GameLevelBottle* level = GetSceneObject().GetComponentInParent<GameLevelBottle>();
    if (color != BottleType::Boss && !(level && level->isBoss)) m->SetHeartBoss(0);
    if (color == BottleType::Boss) {
        _maxHealthBoss = m->level.maxHealthBoss;
        m->SetHeartBoss(_maxHealthBoss);
        if (engine::SpriteRenderer* face = _avtBoss.Get()) face->sprite = m->level.avtBoss;
    }
}

void Bottle::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_interval > 0) _interval -= dt;
    // The stun lasts only while _interval is above zero, so code that sets _stunned must set
    // _interval too, or the next Update clears it.
    if (_interval <= 0) _stunned = false;
    if (_intervalEmoji > 0) _intervalEmoji -= dt;
    if (_intervalEmoji <= 0) _isRunning = false;
    if (broken_) return;   // its shards fall where it broke
    Move();
    if (CurrentPointPositionReached()) UpdateCurrentPointIndex();
}

void Bottle::OnEnable() {
    if (broken_) return;
    // The sweep is kept so that OnDisable and Explode remove the target from the same one it was
    // added to.
    sweep_ = ShotSweep::For(GetSceneObject());
    if (ShotSweep* s = sweep_.Get(); s && hitShape) s->AddTarget(*this, *hitShape);
}

void Bottle::OnDisable() {
    if (ShotSweep* s = sweep_.Get()) s->RemoveTarget(*this);
    sweep_.Reset();
}

void Bottle::ShowEmoji(bool isHit) {
    const auto& list = isHit ? goodParticles : badParticles;
    if (list.empty()) return;
    const int count = int(list.size());
    // Drawn before the running check, so the engine's random sequence advances even when no emoji
    // shows; moving it would shift later draws.
    const int index = GetSceneObject().GetEngine().GetRandom().Range(0, count);
    if (_isRunning) return;
    engine::ParticleSystem* fx = list[size_t(index)].Get();
    if (!fx) return;
    fx->Play();
    if (engine::SceneObject* frame = chatFrame.Get()) frame->SetActive(true);
    _isRunning = true;
    _intervalEmoji = fx->duration;
    DeActiveChatFrame(fx->duration);
}

void Bottle::DeActiveChatFrame(float duration) {
    // Drops the earlier timer, which could otherwise hide the frame in the middle of a newer
    // emoji. The call holds a handle, so a frame destroyed meanwhile is skipped.
    chatCall_.Kill();
    engine::Handle<engine::SceneObject> frame = chatFrame;
    chatCall_ = engine::Tweens::DelayedCall(*this, duration, [frame] {
        if (engine::SceneObject* f = frame.Get()) f->SetActive(false);
    }, false);
}

void Bottle::Explode() {
    broken_ = true;
    // Leaves the sweep at once, not when the object hides after kHideDelay. OnDisable then removes
    // it a second time, so RemoveTarget has to accept a target already gone.
    if (ShotSweep* s = sweep_.Get()) s->RemoveTarget(*this);
    if (engine::Animator* a = anim.Get()) a->SetTrigger(kExplode);
    if (engine::ParticleSystem* dust = shatter.Get()) dust->Play();
    hideCall_.Kill();
    engine::SceneObject* self = &GetSceneObject();
    hideCall_ = engine::Tweens::DelayedCall(*this, kHideDelay, [self] { self->SetActive(false); }, false);
}

void Bottle::OnTriggerEnter2D(engine::Collider2D& other) {
    // A broken bottle ignores the shot altogether: it is neither returned nor counted twice.
    if (!other.GetSceneObject().CompareTag(tagDetect) || broken_) return;
    ShotSweep::ReturnShot(other.GetTransform());
    GameLevelManager* m = Manager();
    switch (color) {
    case BottleType::Red:
        if (AudioManager* a = Audio(); a && glassClip) a->PlayOnceShot(glassClip);
        Explode();
        if (m) m->EndGame();
        break;
    case BottleType::Green:
        if (AudioManager* a = Audio()) {
            if (glassClip) a->PlayOnceShot(glassClip);
            else a->PlayOnceShot(AudioType::ExplodeBottle);
        }
        if (m) {
            m->CheckNextLevel(*this);
        } else {
            // With no manager found, the count is put off and the lookup repeated when the call
            // fires; if there is still none, nothing is counted.
            countCall_ = engine::Tweens::DelayedCall(*this, kUnmanagedCountDelay, [this] {
                if (GameLevelManager* later = Manager()) later->CheckNextLevel(*this);
            }, false);
        }
        Explode();
        break;
    case BottleType::Boss:
        HitBoss();
        break;
    }
}

void Bottle::HitBoss() {
    _stunned = true;
    _interval = kBossStun;
    // With 3 hearts, the first two hits leave 2 and 1 and only stun the boss; the third reaches 0
    // and goes on to the break.
    _maxHealthBoss -= 1;
    GameLevelManager* m = Manager();
    if (m) m->SetHeartBoss(_maxHealthBoss);
    if (_maxHealthBoss > 0) {
        ShowEmoji(true);
        OneShot(AudioType::HitBoss);
        return;
    }
    OneShot(AudioType::ExplodeBoss);
    if (engine::ParticleSystem* fx = particle.Get()) fx->Play();
    _interval = kBossLastStun;
    const auto& children = GetTransform().Children();
    if (!children.empty()) children.front()->GetSceneObject().SetActive(false);
    Explode();
    // The win is counted only after kBossCountDelay, unlike a green bottle with a manager, which
    // counts at once.
    countCall_ = engine::Tweens::DelayedCall(*this, kBossCountDelay, [this] {
        if (GameLevelManager* later = Manager()) later->CheckNextLevel(*this);
    }, false);
}

}  // namespace propbox
