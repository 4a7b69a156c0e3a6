/*
 * Tests the pool that hands out instances of a template and takes them back for reuse. Spawn gives
 * a handle to an instance's transform, Despawn deactivates the instance and parks it, and a later
 * Spawn of the same template picks up a parked one before building another. Counters in small
 * components show which callbacks ran, and the engine's object count shows whether anything new
 * was made. The last tests cover templates registered twice and preloading, also while a scene is
 * still being built.
 */
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Bullet : Component, PoolListener {
    int spawns = 0, despawns = 0, enables = 0;
    void OnEnable() override { ++enables; }
    void OnSpawnedByPool() override { ++spawns; }
    void OnDespawnedByPool() override { ++despawns; }
};

const Prefab& BulletPrefab() {
    // Registered on first use and kept for the whole process, so later tests get the same
    // template. The builder asks for the current engine when it runs, because the template can
    // outlast the engine of one test. Each instance is two objects, the bullet and its trail.
    static const Prefab& p = Prefabs::Register("Bullet", [](SceneObject& root) {
        root.AddComponent<Bullet>();
        Engine::Current().CreateObject("Trail", &root.GetTransform());
        root.GetTransform().SetLocalScale({2, 2, 2});
    });
    return p;
}

class Pools : public testing_support::TestWorld {
protected:
    Pool& pool = E().CreateObject("Pool").AddComponent<Pool>();
};
}  // namespace

TEST_F(Pools, DespawnedInstancesAreHandedOutAgainOldestFirst) {
    Handle<Transform> a = pool.Spawn(&BulletPrefab());
    Handle<Transform> b = pool.Spawn(&BulletPrefab(), Vector3{1, 2, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetSceneObject().Name(), "Bullet");
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(b->Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(a->LocalScale(), (Vector3{2, 2, 2})) << "without a placement the template's own applies";
    EXPECT_TRUE(pool.IsSpawned(*a));

    EXPECT_TRUE(pool.Despawn(*a));
    EXPECT_TRUE(pool.Despawn(*b));
    EXPECT_FALSE(pool.Despawn(*b)) << "already despawned";
    // The handle still works after the despawn, since the object is only switched off and not
    // destroyed.
    EXPECT_FALSE(a->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(pool.IsSpawned(*a));
    EXPECT_EQ(pool.FreeCount(&BulletPrefab()), 2u);

    // Both instances are free, and a went back first, so it is the one returned. The position
    // given now replaces the one it had.
    Handle<Transform> c = pool.Spawn(&BulletPrefab(), Vector3{5, 5, 0});
    EXPECT_EQ(c.Get(), a.Get()) << "the oldest free instance comes back";
    EXPECT_EQ(c->Position(), (Vector3{5, 5, 0}));
    auto* bullet = c->GetSceneObject().GetComponent<Bullet>();
    // This instance was spawned, despawned and spawned again: two spawns, one despawn, and two
    // enables because reuse activates it again.
    EXPECT_EQ(bullet->spawns, 2);
    EXPECT_EQ(bullet->despawns, 1);
    EXPECT_EQ(bullet->enables, 2);
    EXPECT_EQ(E().ObjectCount(), 5u) << "pool + two bullets with a trail each";
}

TEST_F(Pools, SpawnUnderAParentAndDespawnAll) {
    SceneObject& holder = E().CreateObject("Holder");
    // The two empty placements leave the template's own values in force, and only the parent is
    // given.
    for (int i = 0; i < 3; ++i) pool.Spawn(&BulletPrefab(), std::nullopt, std::nullopt, &holder.GetTransform());
    EXPECT_EQ(holder.GetTransform().ChildCount(), 3);
    pool.DespawnAll();
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);
    EXPECT_EQ(pool.GetTransform().ChildCount(), 3) << "free instances wait under the pool";
}

TEST_F(Pools, AnEmptyTemplateIsLoggedAndGivesNothing) {
    LogCapture logs;
    EXPECT_FALSE(pool.Spawn(nullptr));
    EXPECT_TRUE(logs.Contains("empty template"));
}

TEST_F(Pools, ADestroyedFreeInstanceIsSkipped) {
    Handle<Transform> a = pool.Spawn(&BulletPrefab());
    pool.Despawn(*a);
    E().Destroy(a->GetSceneObject());
    // Lets the destroy take effect, so the pool's free list now refers to an object that is gone.
    // Spawn must pass over it and build a new one.
    RunFrames(1);
    Handle<Transform> b = pool.Spawn(&BulletPrefab());
    EXPECT_TRUE(b);
    EXPECT_FALSE(a);
}

TEST_F(Pools, ObjectsNotSpawnedByThePoolAreRefused) {
    SceneObject& stranger = E().CreateObject("Stranger");
    EXPECT_FALSE(pool.Despawn(stranger.GetTransform()));
    EXPECT_TRUE(stranger.ActiveSelf());
}

// Needs no engine: the builders are only registered and never run. The second call returns the
// first template, so references already held stay right.
TEST(Templates, ANameRegisteredTwiceKeepsTheFirstAndSaysSo) {
    LogCapture logs;
    const Prefab& first = Prefabs::Register("TwiceNamed", [](SceneObject& root) { root.SetTag("first"); });
    const Prefab& second = Prefabs::Register("TwiceNamed", [](SceneObject& root) { root.SetTag("second"); });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Prefabs::Find("TwiceNamed"), &first);
    EXPECT_TRUE(logs.Contains("Template TwiceNamed is registered twice"));
}

TEST_F(Pools, PreloadMakesThatManyParkedInstances) {
    pool.Preload(&BulletPrefab(), 3);
    EXPECT_EQ(pool.FreeCount(&BulletPrefab()), 3u);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    // Counted after the preload, so three spawns that built anything would raise it.
    size_t before = E().ObjectCount();
    for (int i = 0; i < 3; ++i) pool.Spawn(&BulletPrefab());
    EXPECT_EQ(E().ObjectCount(), before) << "the three come from the pool";
}

// A pool filled while its scene is built (inside the builder's batch) fills when it wakes:
// its instances have woken too, so their first spawn in play runs no Awake of theirs.
namespace {
struct Waking : Component {
    // Shared by all instances and never reset, so the exact counts below hold only while no other
    // test creates a Waking.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
}  // namespace

TEST_F(Pools, APreloadAskedWhileTheSceneIsBuiltWakesItsInstancesBeforeTheyAreSpawned) {
    static const Prefab& prefab = Prefabs::Register("Waking", [](SceneObject& root) { root.AddComponent<Waking>(); });
    // Between BeginBatch and EndBatch new objects are not yet woken, so Preload only notes the
    // request. EndBatch wakes the pool, which then fills itself.
    E().BeginBatch();
    Pool& built = E().CreateObject("BuiltPool").AddComponent<Pool>();
    built.Preload(&prefab, 3);
    EXPECT_EQ(built.FreeCount(&prefab), 0u) << "not while the scene is being built";
    E().EndBatch();
    EXPECT_EQ(built.FreeCount(&prefab), 3u);
    EXPECT_EQ(Waking::awakes, 3) << "each instance woke once, parked";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(built.Spawn(&prefab));
    EXPECT_EQ(Waking::awakes, 3) << "spawning them wakes nothing more";
}
