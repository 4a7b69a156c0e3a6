/*
 * Carries a level from its creation to its destruction on tweens. Start puts its parts to sleep
 * and hides them, transferIn slides it to x 0, and WakeUp turns on the paths and the unbroken
 * bottles. The manager is found through the parents; its isStart flag is cleared as the level
 * enters and set when it arrives.
 */
#include "modes/bottle/GameLevelBottle.h"

#include <algorithm>

#include "engine/world/WorldTweens.h"
#include "modes/bottle/Bottle.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/Waypoint.h"

namespace propbox {

GameLevelManager* GameLevelBottle::Manager() const { return GetSceneObject().GetComponentInParent<GameLevelManager>(); }

// A streak carries over into the next level: with three hits or more already counted, the new
// level shakes at once.
void GameLevelBottle::OnEnable() {
    VibrationEffect();
    if (GameLevelManager* m = Manager(); m && m->GetStreak() > 2) PLayVibrationEffect();
}

void GameLevelBottle::VibrationEffect() {
    for (engine::TweenHandle& t : tweens) t.Kill();
    tweens.clear();
    engine::Transform* t = shaker ? shaker.Get() : &GetTransform();
    tweenX = engine::Tweens::LocalMoveX(*t, kShakeX, kShakeXTime).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    tweenY = engine::Tweens::LocalMoveY(*t, kShakeY, kShakeYTime).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    tweens = {tweenX, tweenY};
    // The loops are created once and left paused, so a streak only has to play or pause them.
    StopVibrationEffect();
}

void GameLevelBottle::PLayVibrationEffect() {
    for (engine::TweenHandle& t : tweens) t.Play();
}

void GameLevelBottle::StopVibrationEffect() {
    for (engine::TweenHandle& t : tweens) t.Pause();
}

void GameLevelBottle::ShowBottleSprites(bool on) {
    for (auto* list : {&bottles, &redBottles})
        for (auto& h : *list)
            if (Bottle* b = h.Get())
                if (engine::SpriteRenderer* s = b->BodySprite()) s->SetEnabled(on);
}

void GameLevelBottle::Start() {
    isBoss = false;
    for (auto& w : waypoints)
        if (Waypoint* p = w.Get()) p->SetEnabled(false);
    for (auto& s : spriteRenderers)
        if (engine::SpriteRenderer* r = s.Get()) r->SetEnabled(false);
    // One boss among the targets is enough to make this a boss level; isBoss stays false until
    // this loop has run.
    for (auto& h : bottles)
        if (Bottle* b = h.Get()) {
            b->SetEnabled(false);
            isBoss = isBoss || b->color == BottleType::Boss;
        }
    for (auto& h : redBottles)
        if (Bottle* b = h.Get()) b->SetEnabled(false);
    ShowBottleSprites(false);
    GameLevelManager* m = Manager();
    if (isBoss && m) {
        m->ShowInforBoss();
        introCall_ = engine::Tweens::DelayedCall(*this, GameLevelManager::kBossIntro, [this] { transferIn(); }, false);
    } else {
        transferIn();
    }
}

void GameLevelBottle::transferIn() {
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    // The first move puts the level at x 5 while its sprites are still hidden, so that they first
    // appear off the view.
    engine::Tweens::NewSequence(*this)
        .Append(engine::Tweens::MoveX(t, kEnterX, 0.001f))
        .AppendCallback([this] {
            ShowBottleSprites(true);
            for (auto& s : spriteRenderers)
                if (engine::SpriteRenderer* r = s.Get()) r->SetEnabled(true);
            if (GameLevelManager* m = Manager()) m->isStart = false;
        })
        .Append(engine::Tweens::MoveX(t, 0, kSlide))
        .AppendCallback([this] { WakeUp(); })
        .SetTarget(*this);
}

void GameLevelBottle::WakeUp() {
    if (GameLevelManager* m = Manager()) m->isStart = true;
    for (auto& w : waypoints)
        if (Waypoint* p = w.Get()) p->SetEnabled(true);
    for (auto* list : {&bottles, &redBottles})
        for (auto& h : *list)
            if (Bottle* b = h.Get(); b && !b->IsBroken()) b->SetEnabled(true);
}

void GameLevelBottle::transferOut() {
    introCall_.Kill();
    // The slide-in sequence has this component as its target; killing it here keeps a late WakeUp
    // from starting a level that is leaving.
    engine::Tweens::Kill(*this);
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::SceneObject* self = &GetSceneObject();
    engine::Tweens::MoveX(t, kLeaveX, kSlide).OnComplete([self] { engine::Destroy(*self); });
}

// Drops a fallen target from the list and tells whether none is left: with two targets the first
// call gives false, the second true. A bottle not in the list removes nothing.
bool GameLevelBottle::CheckDoneLevel(Bottle& bottle) {
    auto it = std::find_if(bottles.begin(), bottles.end(), [&](const engine::Handle<Bottle>& h) { return h.Get() == &bottle; });
    if (it != bottles.end()) bottles.erase(it);
    return bottles.empty();
}

}  // namespace propbox
