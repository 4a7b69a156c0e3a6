// MonoSingleton.h — single-instance base of the app's managers. `Instance()` finds the manager
// in the loaded scenes or creates a temporary one; the creation hook records the component
// (replacing whatever was recorded) and runs `Initiate`; the quit hook empties the slot.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The recorded manager; found or created (and initialised) when the slot is empty.
    static T* Instance() {
        if (T* t = slot_.Get()) return t;
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e) return nullptr;
        T* found = e->FindObjectOfType<T>();
        if (found) {
            slot_ = found;
        } else {
            const std::string name = T::kTypeName;
            engine::Log::Warning("No instance of {0}, a temporary one is created.", name);
            engine::SceneObject& o = e->CreateObject("Temp Instance of " + name);
            slot_ = &o.AddComponent<T>();
            if (!slot_) engine::Log::Error("Problem during the creation of {0}", name);
        }
        if (T* t = slot_.Get()) static_cast<MonoSingleton<T>*>(t)->Initiate();
        return slot_.Get();
    }
    // True when a live manager is recorded (no search, no creation).
    static bool HasInstance() { return bool(slot_); }

    virtual void Initiate() {}

    void Awake() final {
        slot_ = static_cast<T*>(this);
        Initiate();
    }
    void OnApplicationQuit() final {
        OnQuitting();
        slot_.Reset();
    }

protected:
    // Work a manager does when the app quits, before its slot is emptied.
    virtual void OnQuitting() {}

    // Keeps this manager's object across scene loads. A copy kept from an earlier load of the
    // same scene is retired, so a scene started again does not run two of it (two musics).
    void KeepAndRetireEarlierCopies() {
        engine::Engine& e = GetSceneObject().GetEngine();
        e.KeepAcrossLoads(GetSceneObject());
        for (T* other : e.FindObjectsOfType<T>(true))
            if (other != this && other->GetSceneObject().GetScene() == &e.KeptScene() &&
                &other->GetSceneObject() != &GetSceneObject())
                engine::Destroy(other->GetSceneObject());
    }

private:
    static inline engine::Handle<T> slot_;
};

}  // namespace propbox
