// Component.h — behaviour attached to a scene object. The engine calls the hooks below through
// one non-virtual driver (Engine), in the order written in Engine.h; no override has to call
// its base. Routines started on a component stop when its scene object goes inactive.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Starts `routine` hosted on this component; it runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks. Awake: once, when the component is created on an active object (or when its
    // object first becomes active). OnEnable / OnDisable: each time it starts / stops being
    // active and enabled. Start: once, before its first Update, only while active and enabled.
    // (The empty per-frame hooks note that they ran, so the engine learns which a class has.)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { ownFrameHooks_ &= uint8_t(~1u); }
    virtual void FixedUpdate() { ownFrameHooks_ &= uint8_t(~2u); }
    virtual void LateUpdate() { ownFrameHooks_ &= uint8_t(~4u); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    // Frames when nothing moves: a window's loop waits for input while no component needs a
    // frame. Seconds (unscaled) until this one next needs a frame run without any input: 0
    // for every frame; kNoFrameNeeded when it only answers input or calls of others. The
    // default is 0 for a class with its own Update or LateUpdate, or FixedUpdate while time
    // runs (it may act on its own every frame), else kNoFrameNeeded; a class whose hooks only
    // answer input, or act only while something shows, says so here. (Until a hook has run
    // once, the engine takes it for the class's own.)
    static constexpr double kNoFrameNeeded = 1e30;
    virtual double NextFrameNeeded() const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineScheduler;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool awakeQueued_ = false;
    int routineCount_ = 0;
    int behaviourIndex_ = -1;     // slot in the engine's hook list, -1 before Awake
    uint8_t ownFrameHooks_ = 7;   // Update, FixedUpdate, LateUpdate not known to be empty
};

}  // namespace engine
