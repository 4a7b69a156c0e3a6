/*
 * Recycles scene objects: despawned ones wait in a queue per template and are handed out before a
 * new one is instantiated. Spawn and Despawn move an object between that queue and spawned_, and
 * the object itself carries its pool, template key, slot and spawned flag, so Despawn needs no
 * search. Both lists hold handles, so an instance destroyed meanwhile reads as empty and is passed
 * over.
 */
#include "engine/core/Pool.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

namespace engine {

Pool::~Pool() = default;

SceneObject* Pool::TakeFree(const Prefab* prefab) {
    auto it = buckets_.find(prefab);
    if (it == buckets_.end()) return nullptr;
    Bucket& b = it->second;
    while (b.head < b.free.size()) {
        SceneObject* o = b.free[b.head].Get();
        b.free[b.head].Reset();
        ++b.head;
        if (b.head == b.free.size()) {
            b.free.clear();   // keeps its capacity
            b.head = 0;
        } else if (b.head > 16 && b.head * 2 > b.free.size()) {
            // Drops the spent front once it is over half the list: with 40 entries that happens at
            // head 21, leaving 19. Short queues wait until head passes 16, which keeps the
            // shifting rare.
            b.free.erase(b.free.begin(), b.free.begin() + long(b.head));
            b.head = 0;
        }
        if (o && !o->IsDestroying()) return o;
    }
    return nullptr;
}

Handle<Transform> Pool::Spawn(const Prefab* prefab, std::optional<Vector3> position,
                              std::optional<Quaternion> rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("Pool {0}: cannot spawn an empty template", Name());
        return {};
    }
    Transform* under = parent ? parent : &GetTransform();
    Engine& engine = GetSceneObject().GetEngine();
    SceneObject* o = TakeFree(prefab);
    if (o) {
        Transform& t = o->GetTransform();
        if (t.Parent() != under) t.SetParent(under, false);
        if (position) t.SetPosition(*position);
        if (rotation) t.SetRotation(*rotation);
    } else if (position || rotation) {
        o = &engine.Instantiate(*prefab, under, position.value_or(Vector3{}), rotation.value_or(Quaternion{}));
    } else {
        o = &engine.Instantiate(*prefab, under);
    }
    o->pool_ = this;
    o->poolKey_ = prefab;
    o->spawned_ = true;
    // Taken before the push, so it is the index of the new entry.
    o->poolSlot_ = spawned_.size();
    spawned_.emplace_back(o);
    if (!o->ActiveSelf()) o->SetActive(true);
    for (size_t i = 0; i < o->Components().size(); ++i)
        if (auto* l = dynamic_cast<PoolListener*>(o->Components()[i].get())) l->OnSpawnedByPool();
    return Handle<Transform>(&o->GetTransform());
}

void Pool::Park(SceneObject& o) {
    Bucket& b = buckets_[static_cast<const Prefab*>(o.poolKey_)];
    b.free.emplace_back(&o);
}

bool Pool::Despawn(Transform& instance) {
    SceneObject& o = instance.GetSceneObject();
    if (o.pool_ != this || !o.spawned_) return false;
    o.spawned_ = false;
    size_t slot = o.poolSlot_;
    // Fills the gap with the last entry: despawning A from A, B, C puts C in slot 0, and its
    // poolSlot_ must follow or its own despawn would remove the wrong entry.
    if (slot != spawned_.size() - 1) {
        spawned_[slot] = std::move(spawned_.back());
        if (SceneObject* moved = spawned_[slot].Get()) moved->poolSlot_ = slot;
    }
    spawned_.pop_back();
    for (size_t i = 0; i < o.Components().size(); ++i)
        if (auto* l = dynamic_cast<PoolListener*>(o.Components()[i].get())) l->OnDespawnedByPool();
    o.SetActive(false);
    if (instance.Parent() != &GetTransform()) instance.SetParent(&GetTransform(), false);
    // Parked last, so a listener that spawns during the despawn cannot be given this half-retired
    // object.
    Park(o);
    return true;
}

bool Pool::IsSpawned(const Transform& instance) const {
    const SceneObject& o = instance.GetSceneObject();
    return o.pool_ == this && o.spawned_;
}

void Pool::DespawnAll() {
    while (!spawned_.empty()) {
        SceneObject* o = spawned_.back().Get();
        // A destroyed instance has no transform to pass to Despawn, so its entry is just dropped.
        if (!o) { spawned_.pop_back(); continue; }
        Despawn(o->GetTransform());
    }
}

size_t Pool::FreeCount(const Prefab* prefab) const {
    auto it = buckets_.find(prefab);
    if (it == buckets_.end()) return 0;
    size_t n = 0;
    for (size_t i = it->second.head; i < it->second.free.size(); ++i) n += bool(it->second.free[i]);
    return n;
}

void Pool::Awake() {
    // Must be set first, or Preload would store the requests again instead of running them.
    awake_ = true;
    for (auto [prefab, count] : std::exchange(preloads_, {})) Preload(prefab, count);
}

void Pool::Preload(const Prefab* prefab, int count) {
    // Instances made before the scene wakes would wake at their first spawn, in play.
    if (!awake_) {
        preloads_.emplace_back(prefab, count);
        return;
    }
    // All handed out before any goes back, so that `count` instances exist (spawning and
    // despawning one at a time would hand the same instance out again and again).
    std::vector<Handle<Transform>> made;
    made.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        if (auto h = Spawn(prefab)) made.push_back(h);
    // Free instances count towards the total: with 3 parked, a preload of 5 makes only 2.
    for (Handle<Transform>& h : made)
        if (Transform* t = h.Get()) Despawn(*t);
}

}  // namespace engine
