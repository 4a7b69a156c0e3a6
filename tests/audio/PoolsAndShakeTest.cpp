/*
 * Drives the effect pools and the camera shake through whole engine frames. Each pool test calls
 * Launch to build a manager with one pool that goes with the scene and one that outlives it, then
 * follows spawned objects through handles, which turn false once their object is destroyed.
 * Despawning is checked for pooled objects, for elements without a pool and for objects the pools
 * never made. The shake test needs no manager.
 */
#include "audio/CameraShake.h"
#include "audio/PoolElement.h"
#include "audio/PoolManager.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

namespace {
const engine::Prefab& Spark() {
    static const engine::Prefab& p = engine::Prefabs::Register("Spark", [](engine::SceneObject& root) {
        root.AddComponent<AutoDespawn>();
    });
    return p;
}

class Pools : public testing_support::TestWorld {
protected:
    PoolManager& Launch() {
        // The batch holds back the components' waking until EndBatch, so the manager wakes with
        // its asset and both pools already set.
        E().BeginBatch();
        engine::SceneObject& o = E().CreateObject("PoolManager");
        auto& pm = o.AddComponent<PoolManager>();
        pm.poolAsset = &asset;
        pm.poolDestroy = &E().CreateObject("PoolDestroy").AddComponent<engine::Pool>();
        // A child of the manager's object, so it is kept along with it on a scene load, while
        // PoolDestroy is a root object of the scene and goes with it.
        pm.poolDontDestroy = &E().CreateObject("PoolDontDestroy", &o.GetTransform()).AddComponent<engine::Pool>();
        E().EndBatch();
        asset.poolDataList = {{PoolType::SmokeFx, &Spark()}};
        return pm;
    }
    PoolAsset asset;
};
}  // namespace

TEST_F(Pools, AutoDespawnReturnsAfterItsLifeOnRealTimeEvenWhenTheGameIsPaused) {
    PoolManager& pm = Launch();
    // With game time stopped, a life counted in scaled time would never run out.
    engine::Time::SetTimeScale(0);
    auto t = pm.SpawnObject(PoolType::SmokeFx);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetSceneObject().GetComponent<PoolElement>()->pool.Get(), pm.poolDestroy.Get());
    // Still out after 0.15 s and gone after 0.25 s, so the default life must lie between the two.
    RunSeconds(0.15f);
    EXPECT_TRUE(pm.poolDestroy->IsSpawned(*t));
    RunSeconds(0.1f);
    EXPECT_FALSE(pm.poolDestroy->IsSpawned(*t));
    EXPECT_FALSE(t->GetSceneObject().ActiveSelf());
    auto again = pm.SpawnObject(PoolType::SmokeFx);
    EXPECT_EQ(again.Get(), t.Get()) << "reused, and its life starts again";
    RunSeconds(0.25f);
    EXPECT_FALSE(pm.poolDestroy->IsSpawned(*again));
}

TEST_F(Pools, MissingTemplatesAreReported) {
    PoolManager& pm = Launch();
    engine::LogCapture logs;
    // The cast selects the overload that takes a prefab; the enum overload is tried below with a
    // type that Launch left out of the list.
    EXPECT_FALSE(pm.SpawnObject(static_cast<const engine::Prefab*>(nullptr)));
    EXPECT_EQ(logs.Count("[error]Cant spawn, Missing prefab"), 1);
    EXPECT_FALSE(pm.SpawnObject(PoolType::Explosion_6));
    EXPECT_EQ(logs.Count("Missing Prefab of Explosion_6!!!"), 1);
}

TEST_F(Pools, AnElementOutsideAnyPoolDestroysItselfAndStrangersAreOnlyHidden) {
    PoolManager& pm = Launch();
    auto& loose = E().CreateObject("loose").AddComponent<PoolElement>();
    // Taken before DespawnSelf, because the reference dangles once the object is destroyed.
    engine::Handle<engine::SceneObject> h(loose.GetSceneObject());
    loose.DespawnSelf();
    RunFrames(1);
    EXPECT_FALSE(h);
    engine::SceneObject& stranger = E().CreateObject("stranger");
    pm.DespawnObject(&stranger.GetTransform());
    EXPECT_FALSE(stranger.ActiveSelf());
    RunFrames(1);
    EXPECT_EQ(stranger.Name(), "stranger") << "hidden, not destroyed";
}

TEST_F(Pools, ThePersistentPoolSurvivesASceneLoad) {
    E().RegisterScene("Other", 3, [](engine::Scene&) {});
    PoolManager& pm = Launch();
    auto kept = pm.SpawnDontDestroy(&Spark());
    // The same prefab as above, so the pool alone decides which object survives.
    auto scene = pm.SpawnObject(&Spark());
    E().LoadScene("Other");
    RunFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(scene);
}

TEST_F(Pools, CameraShakeEndsWhereItStarted) {
    engine::SceneObject& cam = E().CreateObject("cam");
    cam.GetTransform().SetPosition({1, 2, -10});
    auto& shake = cam.AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::Instance.Get(), &shake);
    shake.Shake(0.15f, 0.1f);
    RunFrames(3);
    EXPECT_NE(cam.GetTransform().Position(), (engine::Vector3{1, 2, -10}));
    // Longer than either argument of Shake, so the shake must have run out.
    RunSeconds(0.2f);
    EXPECT_EQ(cam.GetTransform().Position(), (engine::Vector3{1, 2, -10}));
    EXPECT_LE(shake.shakeDuration, 0.0f);
}
