/*
 * Owns the scene objects and takes their components through awake, enable, start, the per-frame
 * hooks, disable and destroy. Starts, destroys and scene loads asked for during a frame are
 * queued, and Frame works the queues off at fixed points. Awoken components sit in one list of
 * slots, where a freed component leaves a null until the list is compacted, so loops by index
 * survive hooks that add or free components. Lifecycle hooks and builders run inside Guarded, so
 * an exception is logged and the frame goes on.
 */
#include "engine/core/Engine.h"

#include "engine/core/AudioSource.h"
#include "engine/core/Profiler.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace engine {

namespace {
// The engine that Current() and the static Time calls use; the Time calls read it unchecked, so
// they need a live engine. Each constructor saves the previous pointer and the destructor puts it
// back, so engines must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

// A static inside a function is built on first call, so code that registers a clock during static
// initialisation finds the list ready. The list is shared by all engines of the process.
std::vector<void (*)(float)>& FrameClocks() {
    static std::vector<void (*)(float)> clocks;
    return clocks;
}
std::vector<bool (*)()>& FrameClocksBusy() {
    static std::vector<bool (*)()> busy;
    return busy;
}
std::vector<void (*)()>& MemoryReleasers() {
    static std::vector<void (*)()> releasers;
    return releasers;
}

// Whatever f did before it threw stays done. The lifecycle code therefore sets its flags before
// calling a hook, so that a hook that throws is not run again as if it had never been called.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("[Exception]{0}", e.what());
    } catch (...) {
        Log::Error("[Exception]{0}", "unknown failure");
    }
}
}  // namespace

TweenManager* CurrentTweenManager() { return g_current ? &g_current->Tweens() : nullptr; }

Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

float Time::DeltaTime() { return g_current->GetTime().deltaTime; }
float Time::UnscaledDeltaTime() { return g_current->GetTime().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return g_current->GetTime().fixedDeltaTime; }
double Time::Now() { return g_current->GetTime().time; }
double Time::UnscaledNow() { return g_current->GetTime().unscaledTime; }
long long Time::FrameCount() { return g_current->GetTime().frameCount; }
float Time::TimeScale() { return g_current->GetTime().timeScale; }
// A negative scale becomes 0, since it would make deltaTime negative and run the game clock
// backwards.
void Time::SetTimeScale(float s) { g_current->GetTime().timeScale = s < 0 ? 0 : s; }

Engine::Engine(EngineConfig config)
    : config_(config), routines_(*this), screenW_(config.screenWidth), screenH_(config.screenHeight) {
    previous_ = g_current;
    // Set before the stores and scenes are made, so anything that asks for the current engine from
    // here on gets this one.
    g_current = this;
    random_.Seed(config.seed);
    time_.fixedDeltaTime = config.fixedDeltaTime;
    dataFolder_ = ResolveDataFolder(config.dataFolder);
    dataReadOnly_ = config.dataReadOnly;
    prefs_ = std::make_unique<Preferences>(dataFolder_, dataReadOnly_);
    saves_ = std::make_unique<SaveStore>(dataFolder_, dataReadOnly_);
    kept_ = std::make_unique<Scene>();
    kept_->name_ = "DontDestroyOnLoad";
    // ActivateScene empties only the active scene, so roots listed in this one survive scene
    // changes.
    kept_->kept_ = true;
    activeOwned_ = std::make_unique<Scene>();
    activeOwned_->name_ = "Untitled";
    active_ = activeOwned_.get();
}

Engine::~Engine() {
    // The destroy hooks below may use Time or Current(), so they must find this engine even when
    // another one was current.
    g_current = this;
    // Tear everything down with the destroy hooks, roots first so parents outlive children.
    for (Scene* s : {active_, kept_.get()})
        while (!s->roots_.empty()) DestroyNow(*s->roots_.back());
    while (!objects_.empty()) DestroyNow(objects_.back()->GetTransform().Root()->GetSceneObject());
    // Tweens go after the objects, so those started by a destroy hook are dropped as well.
    tweens_.KillAll(false);
    // Saving comes after the hooks, so preferences they changed are written too.
    if (prefs_ && prefs_->Dirty()) prefs_->Save();
    if (saves_) saves_->RetryUnsaved(true);
    g_current = previous_;
}

// ---- objects ------------------------------------------------------------------------------

SceneObject& Engine::NewObject(std::string name, Transform* parent, bool ui) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& o = *obj;
    // The object knows its own place in objects_, which lets FreeTree remove it without a search.
    o.index_ = objects_.size();
    objects_.push_back(std::move(obj));
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner_ = &o;
    // The transform is marked as awoken by hand, so RunAwake never gives it a slot in behaviours_;
    // DestroyHooksTree leaves it out as well.
    t->awoken_ = true;
    o.transform_ = t.get();
    o.components_.push_back(std::move(t));
    if (parent) {
        SetScene(o, parent->GetSceneObject().scene_);
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        // Set directly rather than through PropagateActive, because there are no other components
        // to wake yet. An object made under an inactive parent starts inactive.
        o.activeInHierarchy_ = parent->GetSceneObject().activeInHierarchy_;
    } else {
        SetScene(o, active_);
        active_->roots_.push_back(&o);
        o.activeInHierarchy_ = true;
    }
    return o;
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }
SceneObject& Engine::CreateUIObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

SceneObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    // The open batch holds back every Awake until the whole tree is built, so an Awake can find
    // children and components that were added after its own. If the builder throws, Guarded
    // swallows it, EndBatch still balances the depth, and the caller gets a partly built root.
    BeginBatch();
    SceneObject& root = NewObject(prefab.name, parent, prefab.uiRoot);
    if (prefab.build) Guarded([&] { prefab.build(root); });
    EndBatch();
    return root;
}

SceneObject& Engine::Instantiate(const Prefab& prefab, Transform* parent, Vector3 position, Quaternion rotation) {
    BeginBatch();
    SceneObject& root = NewObject(prefab.name, parent, prefab.uiRoot);
    if (prefab.build) Guarded([&] { prefab.build(root); });
    // Placed before EndBatch, so Awake already sees the final position and rotation.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    EndBatch();
    return root;
}

void Engine::SetScene(SceneObject& o, Scene* s) {
    o.scene_ = s;
    for (Transform* c : o.transform_->children_) SetScene(c->GetSceneObject(), s);
}

// Moves the whole tree that the object belongs to, even when called on a child, because scenes
// list only roots.
void Engine::KeepAcrossLoads(SceneObject& object) {
    Transform* root = object.GetTransform().Root();
    SceneObject& r = root->GetSceneObject();
    // A tree that is already kept must not be listed twice in roots_.
    if (r.scene_ == kept_.get()) return;
    if (r.scene_) {
        auto& roots = r.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &r), roots.end());
    }
    kept_->roots_.push_back(&r);
    SetScene(r, kept_.get());
}

void Engine::EndBatch() {
    if (batchDepth_ <= 0) return;
    // Only the outermost batch wakes components. When a scene builder instantiates a prefab, the
    // depth goes from 2 to 1 and nothing runs; the scene's own EndBatch brings it to 0 and wakes
    // everything in the order attached.
    if (--batchDepth_ > 0) return;
    // Awake runs may create more components; those are woken at once (no batch is open).
    std::vector<Handle<Component>> batch;
    // Swapping the list out lets a batch opened inside an Awake collect into an empty one while
    // this loop runs.
    batch.swap(pendingAwakes_);
    for (auto& h : batch) {
        Component* c = h.Get();
        if (!c) continue;
        c->awakeQueued_ = false;
        // Components of inactive objects are passed over for now; with awakeQueued_ cleared,
        // PropagateActive wakes them when the object first becomes active.
        if (c->IsDestroying() || !c->owner_->activeInHierarchy_) continue;
        RunAwake(*c);
    }
}

void Engine::OnComponentAttached(Component& c) {
    if (batchDepth_ > 0) {
        // Tells PropagateActive to leave this component alone if its object is activated while the
        // batch is open, so Awake still waits for the end of the batch.
        c.awakeQueued_ = true;
        pendingAwakes_.emplace_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy_) RunAwake(c);
}

void Engine::RunAwake(Component& c) {
    if (c.awoken_) return;
    // Set before the hook, so an Awake that switches its object off and on again does not run
    // twice.
    c.awoken_ = true;
    c.behaviourIndex_ = int(behaviours_.size());
    behaviours_.push_back(&c);
    Guarded([&] { c.Awake(); });
    // Awake may have disabled or destroyed the component or deactivated its object, so the state
    // is checked again.
    if (c.enabled_ && !c.IsDestroying() && c.owner_->activeInHierarchy_) RunEnable(c);
}

void Engine::RunEnable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    Guarded([&] { c.OnEnable(); });
    // startQueued_ prevents a second entry when a component is disabled and enabled again before
    // the next FlushStarts.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void Engine::RunDisable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guarded([&] { c.OnDisable(); });
}

void Engine::OnEnabledChanged(Component& c) {
    // Before Awake the new value is only stored; RunAwake reads it later.
    if (!c.awoken_) return;
    if (c.enabled_ && c.owner_->activeInHierarchy_) RunEnable(c);
    else RunDisable(c);
}

void Engine::OnActiveChanged(SceneObject& o) {
    Transform* p = o.transform_->parent_;
    PropagateActive(o, p ? p->GetSceneObject().activeInHierarchy_ : true);
}

void Engine::OnParentChanged(SceneObject& o, Transform* oldParent) {
    Transform* p = o.transform_->parent_;
    Scene* oldScene = o.scene_;
    // Only an object without a parent is listed in its scene's roots_, so only a former root has
    // to be taken out.
    if (!oldParent && oldScene) {
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
    if (p) {
        SetScene(o, p->GetSceneObject().scene_);
    } else {
        // A detached object stays in the scene it was in, so a child taken from a kept tree
        // remains kept.
        Scene* s = oldScene ? oldScene : active_;
        SetScene(o, s);
        s->roots_.push_back(&o);
    }
    PropagateActive(o, p ? p->GetSceneObject().activeInHierarchy_ : true);
}

void Engine::PropagateActive(SceneObject& o, bool parentActive) {
    bool now = o.activeSelf_ && parentActive;
    // The state below depends only on each object's own flag and its parent's state, so if nothing
    // changed here, nothing changed further down. Switching off a child of an already inactive
    // parent ends at this line.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    auto& comps = o.components_;
    if (now) {
        // Looping by index and reading the size each time allows for hooks that add components and
        // make the vector move its storage.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (c.IsDestroying()) continue;
            if (!c.awoken_) {
                if (!c.awakeQueued_) RunAwake(c);
            } else if (c.enabled_) {
                RunEnable(c);
            }
        }
    } else {
        for (size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            RunDisable(c);
            // Routines stop with the object even on a disabled component, for which RunDisable
            // does nothing.
            if (c.routineCount_ > 0) routines_.StopAllOf(c);
        }
    }
    auto& kids = o.transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) PropagateActive(kids[i]->GetSceneObject(), now);
}

// Only marks and queues; the memory stays valid until ProcessDestroys. The components themselves
// are not marked here, so they go on getting their frame hooks until then.
void Engine::Destroy(SceneObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    pendingDestroys_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroying_) return;
    if (&component == component.owner_->transform_) {
        Log::Error("Destroying the transform of {0} is not allowed; destroy the object instead", component.owner_->Name());
        return;
    }
    component.destroying_ = true;
    pendingDestroys_.emplace_back(&component);
}

// The object and everything under it are freed when this returns, so the caller must hold no
// references into that tree.
void Engine::DestroyImmediate(SceneObject& object) { DestroyNow(object); }

void Engine::DisableTree(SceneObject& o) {
    for (auto& c : o.components_) RunDisable(*c);
    auto& kids = o.transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) DisableTree(kids[i]->GetSceneObject());
}

void Engine::DestroyHooksTree(SceneObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components_) {
        c->destroying_ = true;
        if (c->routineCount_ > 0) routines_.StopAllOf(*c);
        // Only components whose Awake ran get OnDestroy, so the two hooks stay paired.
        if (c->awoken_ && c.get() != o.transform_) Guarded([&] { c->OnDestroy(); });
    }
    auto& kids = o.transform_->children_;
    for (size_t i = 0; i < kids.size(); ++i) DestroyHooksTree(kids[i]->GetSceneObject());
}

void Engine::FreeTree(SceneObject& o) {
    while (!o.transform_->children_.empty()) {
        Transform* child = o.transform_->children_.back();
        o.transform_->children_.pop_back();
        child->parent_ = nullptr;
        FreeTree(child->GetSceneObject());
    }
    for (auto& c : o.components_) {
        if (c->behaviourIndex_ >= 0) {
            // The slot is cleared rather than erased, because a loop over behaviours_ may be under
            // way and erasing would shift the entries it has yet to reach.
            behaviours_[size_t(c->behaviourIndex_)] = nullptr;
            ++behaviourHoles_;
            c->behaviourIndex_ = -1;
        }
    }
    size_t idx = o.index_;
    // The last object fills the gap, which avoids shifting the rest: with five objects and idx 1,
    // the one at 4 moves to 1 and its index_ is set to 1. The order of objects_ is therefore not
    // the order of creation.
    if (idx != objects_.size() - 1) {
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->index_ = idx;
    }
    objects_.pop_back();   // deletes the object and its components; handles read empty
}

// Works in three passes over the tree: disable hooks, destroy hooks, then freeing. The hooks thus
// run while parents, children and sibling components are still in memory.
void Engine::DestroyNow(SceneObject& o) {
    DisableTree(o);
    DestroyHooksTree(o);
    Transform* p = o.transform_->parent_;
    if (p) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o.transform_), siblings.end());
        o.transform_->parent_ = nullptr;
    } else if (o.scene_) {
        auto& roots = o.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
    FreeTree(o);
}

void Engine::DestroyComponentNow(Component& c) {
    RunDisable(c);
    if (c.routineCount_ > 0) routines_.StopAllOf(c);
    if (c.awoken_) Guarded([&] { c.OnDestroy(); });
    if (c.behaviourIndex_ >= 0) {
        behaviours_[size_t(c.behaviourIndex_)] = nullptr;
        ++behaviourHoles_;
    }
    // Erasing the owning pointer deletes the component, so c must not be touched after this loop.
    auto& comps = c.owner_->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == &c) { comps.erase(it); break; }
}

void Engine::ProcessDestroys() {
    // The size is read on each pass, so destroys queued by an OnDestroy hook are carried out in
    // the same call.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        Object* target = pendingDestroys_[i].Get();
        // The handle reads empty when the target has already been freed, for example along with
        // its parent.
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) DestroyNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(*c);
    }
    pendingDestroys_.clear();
    // Compacts the list, keeping its order, once there are more than 64 holes and they fill over a
    // quarter of it: 65 holes in 259 slots qualify (260 > 259), in 260 slots they do not. Slots
    // move here, so this must not happen during a loop over behaviours_.
    if (behaviourHoles_ > 64 && behaviourHoles_ * 4 > behaviours_.size()) {
        size_t w = 0;
        for (Component* c : behaviours_)
            if (c) { c->behaviourIndex_ = int(w); behaviours_[w++] = c; }
        behaviours_.resize(w);
        behaviourHoles_ = 0;
    }
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, std::function<void(Scene&)> builder) {
    // Registering a name again updates its entry in place, so a slot already stored by a queued
    // load still refers to the right scene.
    for (auto& e : sceneTable_)
        if (e.name == name) { e.index = buildIndex; e.builder = std::move(builder); return; }
    sceneTable_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const { return SlotOf(name) >= 0; }

int Engine::SlotOf(const std::string& name) const {
    for (size_t i = 0; i < sceneTable_.size(); ++i)
        if (sceneTable_[i].name == name) return int(i);
    return -1;
}
// When several scenes share a build index, the one registered first is found.
int Engine::SlotOf(int index) const {
    for (size_t i = 0; i < sceneTable_.size(); ++i)
        if (sceneTable_[i].index == index) return int(i);
    return -1;
}

namespace {
void ReportUnknownScene(const std::string& name) {
    Log::Error("Scene '{0}' couldn't be loaded because it is not registered", name);
}
void ReportUnknownScene(int index) {
    Log::Error("Scene with build index {0} couldn't be loaded because it is not registered", index);
}
}  // namespace

template <class Key>
void Engine::QueueLoad(const Key& key) {
    int slot = SlotOf(key);
    if (slot < 0) { ReportUnknownScene(key); return; }
    // There is one pending slot, so a later LoadScene in the same frame replaces an earlier one.
    // The change itself happens near the end of Frame.
    pendingLoad_ = slot;
}

template <class Key>
std::shared_ptr<AsyncOperation> Engine::QueueAsyncLoad(const Key& key) {
    int slot = SlotOf(key);
    // Callers must be ready for a null operation when the scene is not registered.
    if (slot < 0) { ReportUnknownScene(key); return nullptr; }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneSlot_ = slot;
    asyncLoads_.push_back(op);
    return op;
}

void Engine::LoadScene(const std::string& name) { QueueLoad(name); }
void Engine::LoadScene(int buildIndex) { QueueLoad(buildIndex); }
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) { return QueueAsyncLoad(name); }
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) { return QueueAsyncLoad(buildIndex); }

// Unlike LoadScene, this frees the current scene's objects before it returns, so it must not be
// called from a hook of one of them.
void Engine::LoadSceneNow(const std::string& name) {
    int slot = SlotOf(name);
    if (slot < 0) { ReportUnknownScene(name); return; }
    ActivateScene(slot);
}

void Engine::ActivateScene(int slot) {
    // Everything of the current scene goes, with its hooks; kept objects stay.
    Scene* old = active_;
    while (!old->roots_.empty()) DestroyNow(*old->roots_.back());
    // The old scene is still the active one up to here, so roots created by its destroy hooks land
    // in it and are removed by the loop above.
    auto next = std::make_unique<Scene>();
    next->name_ = sceneTable_[size_t(slot)].name;
    next->buildIndex_ = sceneTable_[size_t(slot)].index;
    // This frees the old Scene; active_ dangles until the next line points it at the new one.
    activeOwned_ = std::move(next);
    active_ = activeOwned_.get();
    // The batch delays every Awake until the builder has made the whole scene.
    BeginBatch();
    Guarded([&] { if (sceneTable_[size_t(slot)].builder) sceneTable_[size_t(slot)].builder(*active_); });
    EndBatch();
}

void Engine::AdvanceAsyncLoads() {
    // Loading itself is instant here; progress is paced over frames so callers see it move.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f) {
            // From 0 the progress goes 0.3, 0.6, 0.9 over three frames, and the min makes the last
            // value exactly 0.9f, so the next call takes the other branch.
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        } else if (op->allow_) {
            // Once activation is allowed, one frame only notes its number and a later one switches
            // the scene, so callers get to see the load ready before it happens.
            if (op->readyFrame_ < 0) {
                op->readyFrame_ = time_.frameCount;
            } else if (time_.frameCount > op->readyFrame_) {
                ActivateScene(op->sceneSlot_);
                op->progress_ = 1;
                op->done_ = true;
            }
        }
    }
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(),
                                     [](auto& op) { return op->done_; }),
                      asyncLoads_.end());
}

void Engine::ProcessSceneLoads() {
    if (pendingLoad_ >= 0) {
        int slot = pendingLoad_;
        // Cleared before activation, so a LoadScene called while the new scene wakes is kept for
        // the next frame instead of being wiped.
        pendingLoad_ = -1;
        ActivateScene(slot);
    }
    AdvanceAsyncLoads();
}

// ---- frame --------------------------------------------------------------------------------

void Engine::FlushStarts() {
    if (pendingStarts_.empty()) return;
    // Components enabled by a Start hook queue into the other list and wait for the next flush, so
    // this loop's list does not change under it.
    startScratch_.swap(pendingStarts_);
    for (auto& h : startScratch_) {
        Component* c = h.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->IsDestroying()) continue;
        if (!c->IsActiveAndEnabled()) continue;   // queued again by its next OnEnable
        c->started_ = true;
        Guarded([&] { c->Start(); });
    }
    startScratch_.clear();
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
    // Components awoken during the loop are appended and reached, but are passed over because
    // started_ is still false until a FlushStarts.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroying_) f(*c);
    }
}

void Engine::Frame(float dt) {
    Engine* saved = g_current;
    // Frame restores the earlier engine at the end, so one engine can run a frame while another is
    // current.
    g_current = this;
    const auto frameStart = std::chrono::steady_clock::now();
    PublishFrameStart();
    dispatcher_.Drain();
    input_.Latch();

    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // Started before the fixed steps, so no FixedUpdate comes ahead of a component's Start.
    FlushStarts();
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    // Runs as many fixed steps as the time saved up covers: with a step of 0.02 and 0.05 saved,
    // two steps run and 0.01 carries over. The small tolerance still grants a step that rounding
    // left just short, and the check for a positive step length prevents an endless loop.
    while (physicsAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        // With a limit of 5, five steps run and the sixth pass drops the remaining time. After a
        // long stall the simulation falls behind rather than making the next frames slower still.
        if (steps++ >= config_.maxPhysicsStepsPerFrame) { physicsAccumulator_ = 0; break; }
        time_.inFixedStep = true;
        time_.fixedTime += time_.fixedDeltaTime;
        ForEachBehaviour([](Component& c) { Guarded([&] { c.FixedUpdate(); }); });
        physics_.Step();
        routines_.ResumePhysicsPhase();
        time_.inFixedStep = false;
    }

    // Flushed again, because fixed steps may have created or enabled components that need their
    // Start before this frame's Update.
    FlushStarts();
    ForEachBehaviour([](Component& c) { Guarded([&] { c.Update(); }); });
    // Routines and tweens move on between Update and LateUpdate, so LateUpdate sees the positions
    // they leave, and drawing comes after all of them.
    routines_.ResumeFramePhase();
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    ForEachBehaviour([](Component& c) { Guarded([&] { c.LateUpdate(); }); });
    const auto renderStart = std::chrono::steady_clock::now();
    if (render_) Guarded(render_);
    const auto renderEnd = std::chrono::steady_clock::now();
    // Uses unscaled time, so sound keeps running when the time scale is 0.
    AudioSystem::AdvanceFrame(time_.unscaledDeltaTime);
    for (auto* advance : FrameClocks()) advance(time_.unscaledDeltaTime);
    routines_.ResumeEndOfFramePhase();
    // Destroys wait until the behaviour loops, drawing and end-of-frame routines are over, so
    // objects marked during the frame stay in memory for all of them.
    ProcessDestroys();
    ProcessSceneLoads();
    prefs_->SaveIfDue();
    saves_->RetryUnsaved();
    PublishFrameTimes(frameStart, renderStart, renderEnd, std::chrono::steady_clock::now());
    g_current = saved;
}

void Engine::PublishFrameStart() {
    // Allocations from one frame start to the next: the frame's own, and what the backend did
    // between frames (events, presenting).
    static const Profiler::CounterId allocations = Profiler::Counter(ProfilerCategory::Memory, counters::kHeapAllocations);
    if (auto count = Profiler::AllocationCounter()) {
        int64_t now = count();
        // A negative value means there is no earlier count to compare with, so nothing is
        // published and the count is only stored.
        if (allocationsAtFrameStart_ >= 0) Profiler::Publish(allocations, now - allocationsAtFrameStart_);
        allocationsAtFrameStart_ = now;
    }
    Profiler::SampleMemory();
}

void Engine::PublishFrameTimes(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point renderStart,
                               std::chrono::steady_clock::time_point renderEnd, std::chrono::steady_clock::time_point end) {
    static const Profiler::CounterId mainThread = Profiler::Counter(ProfilerCategory::Internal, counters::kMainThread);
    static const Profiler::CounterId update = Profiler::Counter(ProfilerCategory::Internal, counters::kUpdateTime);
    static const Profiler::CounterId render = Profiler::Counter(ProfilerCategory::Internal, counters::kRenderTime);
    static const Profiler::CounterId live = Profiler::Counter(ProfilerCategory::Internal, counters::kLiveObjects);
    static const Profiler::CounterId pooled = Profiler::Counter(ProfilerCategory::Internal, counters::kPooledObjects);
    auto ns = [](auto d) { return int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); };
    Profiler::Publish(mainThread, ns(end - start));
    // Update time is the frame without its drawing: if drawing lasts from 3 to 10 ms of a 16 ms
    // frame, this gives 3 + 6 = 9 ms and the render counter gets 7.
    Profiler::Publish(update, ns(renderStart - start) + ns(end - renderEnd));
    Profiler::Publish(render, ns(renderEnd - renderStart));
    Profiler::Publish(live, int64_t(objects_.size()));
    // Counting pooled objects walks the whole object list, so it is done only while the counter is
    // wanted.
    if (Profiler::Wanted(pooled)) {
        int64_t held = 0;
        for (const auto& o : objects_) held += o->pool_ != nullptr && !o->IsDestroying();
        Profiler::Publish(pooled, held);
    }
}

void Engine::AddFrameClock(void (*advance)(float), bool (*busy)()) {
    auto& clocks = FrameClocks();
    // A function already listed is not added again, or its clock would advance twice a frame.
    if (advance && std::find(clocks.begin(), clocks.end(), advance) == clocks.end()) clocks.push_back(advance);
    auto& busies = FrameClocksBusy();
    if (busy && std::find(busies.begin(), busies.end(), busy) == busies.end()) busies.push_back(busy);
}

void Engine::AddMemoryReleaser(void (*release)()) {
    auto& all = MemoryReleasers();
    if (release && std::find(all.begin(), all.end(), release) == all.end()) all.push_back(release);
}

void Engine::ReleaseMemory() {
    // Guarded one by one, so a releaser that throws does not keep the rest from running.
    for (auto* release : MemoryReleasers()) Guarded(release);
}

// Answers how long a loop may sleep: 0 when queued work waits, as only a frame carries it out,
// else the smallest wait named by tweens, routines and components. With a tween due in 2 s, a
// routine in 0.5 s and components that need no frame, the result is 0.5.
double Engine::SecondsUntilFrameNeeded() const {
    // A load held at 0.9 until its activation is allowed moves on only when someone allows it.
    const bool loading = std::any_of(asyncLoads_.begin(), asyncLoads_.end(), [](const auto& op) {
        return !op->done_ && (op->progress_ < 0.9f || op->allow_);
    });
    if (pendingLoad_ >= 0 || loading || !pendingStarts_.empty() || !pendingAwakes_.empty() ||
        !pendingDestroys_.empty() || batchDepth_ > 0 || dispatcher_.Pending() || input_.NeedsFrame())
        return 0;
    for (auto* busy : FrameClocksBusy())
        if (busy()) return 0;
    double soonest = tweens_.SecondsToNextStep(time_.timeScale);
    if (soonest <= 0) return 0;
    soonest = std::min(soonest, routines_.SecondsToNextResume());
    if (soonest <= 0) return 0;
    for (const Component* c : behaviours_) {
        // The same conditions as in ForEachBehaviour, so a component that would get no frame hooks
        // cannot keep the loop awake.
        if (!c || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_ || c->destroying_) continue;
        soonest = std::min(soonest, c->NextFrameNeeded());
        if (soonest <= 0) return 0;
    }
    return soonest;
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // Disabled components and those not yet started are told as well; only the object has to
        // be active.
        if (c && !c->destroying_ && c->owner_->activeInHierarchy_)
            Guarded([&] { c->OnApplicationPause(paused); });
    }
    // A mobile system may end a paused app without further notice, so unsaved data is written now,
    // after the hooks had their chance to change it.
    if (paused && prefs_->Dirty()) prefs_->Save();
    if (paused) saves_->RetryUnsaved(true);
}

void Engine::Quit() {
    if (quitDone_) return;
    // Set before the hooks, so a hook that calls Quit again returns at once instead of starting a
    // second round.
    quitDone_ = true;
    quitRequested_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c && !c->destroying_ && c->owner_->activeInHierarchy_) Guarded([&] { c->OnApplicationQuit(); });
    }
    // Written after the hooks, so what they store on quitting is included.
    if (prefs_->Dirty()) prefs_->Save();
    saves_->RetryUnsaved(true);
}

}  // namespace engine
