// Engine.h — owns the scene objects, scenes, clock, routines, tweens, physics, input and stores
// of one running app, and calls every component hook from one place.
//
// One frame (Engine::Frame) runs, in this order:
//   1. main-thread dispatcher queue      2. input latch
//   3. clock advance                     4. pending Start hooks
//   5. physics steps on the fixed step: FixedUpdate hooks, trigger contacts, physics waits
//   6. pending Start hooks, then Update hooks
//   7. routines waiting for a frame, seconds, real seconds or a condition
//   8. tweens                            9. LateUpdate hooks
//  10. render (the backend's callback), audio clock without a device, frame clocks (overlays)
//  11. routines waiting for the end of the frame
//  12. deferred destroys               13. scene loads   14. preference writes
// Hooks run in creation order. A component added during a frame gets Start at the next one.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Store.h"
#include "engine/core/Tween.h"

namespace engine {

class Scene {
public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    bool IsKept() const { return kept_; }   // the scene of objects kept across loads
private:
    friend class Engine;
    std::string name_;
    int buildIndex_ = -1;
    bool kept_ = false;
    std::vector<SceneObject*> roots_;
};

// Progress of a background scene load. Progress stops at 0.9 until activation is allowed;
// the scene then activates at the end of a later frame and progress becomes 1.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
private:
    friend class Engine;
    int sceneSlot_ = -1;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    long long readyFrame_ = -1;   // the frame in which progress reached 0.9 with activation allowed
};

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    int targetFrameRate = 60;
    // Presents wait for this many display refreshes (0: no wait; the frame limiter alone paces
    // frames at targetFrameRate).
    int vSyncCount = 0;
    bool inFixedStep = false;
};

// Static readers of the current engine's clock, for brevity in game code.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double Now();          // scaled seconds since start
    static double UnscaledNow();
    static long long FrameCount();
    static float TimeScale();
    static void SetTimeScale(float s);
};

struct EngineConfig {
    uint64_t seed = 1;
    std::string dataFolder;       // empty: ResolveDataFolder()
    bool dataReadOnly = false;    // the folder cannot be written: the stores keep saves in memory
    float fixedDeltaTime = 0.02f;
    int screenWidth = 540, screenHeight = 960;
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the running code belongs to (the last one constructed and not yet destroyed).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- objects
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateUIObject(std::string name, Transform* parent = nullptr);  // with a RectTransform
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // The same, placed at a world position and rotation before any of its hooks run.
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent, Vector3 position, Quaternion rotation);
    void Destroy(SceneObject& object);     // at the end of the frame
    void Destroy(Component& component);    // at the end of the frame
    void DestroyImmediate(SceneObject& object);
    void KeepAcrossLoads(SceneObject& object);   // moves its root to the kept scene
    // Opens a batch: components added until the matching EndBatch are woken together at its
    // end (creation order), so builders can wire fields first. Batches nest.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Calls f(T&) for every component of type T on a live object (active, enabled unless
    // `includeInactive`), in creation order, until f returns true. Allocates nothing.
    template <class T, class F> void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (auto& c : o->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying() && (includeInactive || c->Enabled()))
                    if (f(*t)) return;
        }
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectOfType<T>([&](T& t) { found = &t; return true; }, includeInactive);
        return found;
    }
    // Into `out` (cleared first), so a caller that keeps the vector allocates only to grow it.
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        ForEachObjectOfType<T>([&](T& t) { out.push_back(&t); return false; }, includeInactive);
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    size_t ObjectCount() const { return objects_.size(); }

    // ---- scenes
    void RegisterScene(std::string name, int buildIndex, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);   // at the end of the frame
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene* ActiveScene() const { return active_; }
    Scene& KeptScene() const { return *kept_; }
    // Loads a scene at once (outside a frame), for start-up and tests.
    void LoadSceneNow(const std::string& name);

    // ---- frame
    void Frame(float unscaledDeltaTime);
    void SetRenderCallback(std::function<void()> cb) { render_ = std::move(cb); }
    void SetPaused(bool paused);   // app pause / resume hooks (no change: nothing happens)
    bool Paused() const { return paused_; }
    void Quit();                   // app quit hooks, once
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // A clock kept outside the scenes (the desktop devices' overlay) that every engine advances
    // by the unscaled delta once a frame, after the render. For the process; a function
    // registered twice is kept once. `busy`, when given, tells whether the clock still runs
    // something that shows (a toast fading): the frames go on until it says no.
    static void AddFrameClock(void (*advance)(float unscaledDeltaTime), bool (*busy)() = nullptr);
    // What can be let go when the system runs short of memory (sounds that are made again when
    // next needed): registered once for the process, run by ReleaseMemory, which a backend calls
    // on the platform's low-memory warning.
    static void AddMemoryReleaser(void (*release)());
    static void ReleaseMemory();
    // Seconds (unscaled) the app may wait for input before it needs its next frame: 0 while
    // anything moves or waits on the next frame (a tween, a routine waiting for a frame or a
    // condition, a component that needs frames, a load, start or destroy pending, queued work,
    // input not yet latched, a pointer held); else the earliest timer (a routine waiting
    // seconds, a delayed call, a component's own), Component::kNoFrameNeeded when none.
    double SecondsUntilFrameNeeded() const;

    // ---- services
    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    Dispatcher& GetDispatcher() { return dispatcher_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    Physics2D& Physics() { return physics_; }
    Preferences& Prefs() { return *prefs_; }
    const Preferences& Prefs() const { return *prefs_; }
    SaveStore& Saves() { return *saves_; }
    const std::string& DataFolder() const { return dataFolder_; }
    bool DataReadOnly() const { return dataReadOnly_; }   // nothing is written to the data folder
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }
    void SetScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }

    // ---- the driver (called by SceneObject and Component; not for game code)
    void OnComponentAttached(Component& c);
    void OnActiveChanged(SceneObject& o);
    void OnEnabledChanged(Component& c);
    void OnParentChanged(SceneObject& o, Transform* oldParent);

private:
    struct SceneEntry { std::string name; int index; std::function<void(Scene&)> builder; };
    void RunAwake(Component& c);
    void RunEnable(Component& c);
    void RunDisable(Component& c);
    void PropagateActive(SceneObject& o, bool parentActive);
    void FlushStarts();
    template <class F> void ForEachBehaviour(F&& f);
    void ProcessDestroys();
    void DestroyNow(SceneObject& o);
    void DisableTree(SceneObject& o);
    void DestroyHooksTree(SceneObject& o);
    void FreeTree(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void ProcessSceneLoads();
    void ActivateScene(int slot);
    void AdvanceAsyncLoads();
    template <class Key> void QueueLoad(const Key& key);
    template <class Key> std::shared_ptr<AsyncOperation> QueueAsyncLoad(const Key& key);
    int SlotOf(const std::string& name) const;
    int SlotOf(int index) const;
    SceneObject& NewObject(std::string name, Transform* parent, bool ui);
    void SetScene(SceneObject& o, Scene* s);
    void PublishFrameStart();
    void PublishFrameTimes(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point renderStart,
                           std::chrono::steady_clock::time_point renderEnd, std::chrono::steady_clock::time_point end);

    EngineConfig config_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> behaviours_;
    size_t behaviourHoles_ = 0;
    std::vector<Handle<Component>> pendingStarts_, startScratch_;
    std::vector<Handle<Component>> pendingAwakes_;
    std::vector<Handle<Object>> pendingDestroys_;
    int batchDepth_ = 0;

    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    TimeState time_;
    double physicsAccumulator_ = 0;
    Input input_;
    Random random_;
    Dispatcher dispatcher_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    Physics2D physics_;
    std::string dataFolder_;
    bool dataReadOnly_ = false;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<SaveStore> saves_;
    std::function<void()> render_;
    int screenW_, screenH_;
    bool paused_ = false, quitDone_ = false, quitRequested_ = false;
    int64_t allocationsAtFrameStart_ = -1;
};

// Shortcuts on the current engine.
inline void Destroy(SceneObject& o) { Engine::Current().Destroy(o); }
inline void Destroy(Component& c) { Engine::Current().Destroy(c); }

}  // namespace engine
