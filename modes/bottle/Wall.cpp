/*
 * Registers the wall as a target of the shot sweep while enabled, and on contact with a tagged
 * projectile reports a miss and returns it to its pool.
 */
#include "modes/bottle/Wall.h"

#include "modes/bottle/BottleScene.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/ShotSweep.h"

namespace propbox {

namespace {
const std::string kMiss = "Miss";
}  // namespace

void Wall::OnEnable() {
    sweep_ = ShotSweep::For(GetSceneObject());
    if (ShotSweep* s = sweep_.Get(); s && shape) s->AddTarget(*this, *shape);
}

void Wall::OnDisable() {
    // The sweep found on enabling is kept, so the wall leaves the same one it joined even if
    // another is active by now.
    if (ShotSweep* s = sweep_.Get()) s->RemoveTarget(*this);
    sweep_.Reset();
}

void Wall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.GetSceneObject().CompareTag(tagDetect)) return;
    const engine::Scene* scene = GetSceneObject().GetEngine().ActiveScene();
    if (scene && scene->Name() == kBottleScene) {
        engine::Log::Write(engine::LogLevel::Debug, kMiss);
        GameLevelManager* manager = GetSceneObject().GetComponentInParent<GameLevelManager>();
        if (!manager && GameLevelManager::HasInstance()) manager = GameLevelManager::Instance();
        if (manager) manager->Miss();
    }
    ShotSweep::ReturnShot(other.GetTransform());
}

}  // namespace propbox
