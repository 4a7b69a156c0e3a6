// Component.h — behaviour attached to a scene object. The engine calls the hooks below through
// one non-virtual driver (Engine), in the order written in Engine.h; no override has to call
// its base. Routines started on a component stop when its scene object goes inactive.
#pragma once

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
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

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
};

}  // namespace engine
