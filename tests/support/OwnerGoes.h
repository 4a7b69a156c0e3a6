// OwnerGoes.h — the object that asked for a deferred action goes before the action is due:
// destroyed by itself, or with its whole scene when another scene loads. The tests of every API
// that keeps an action for later (ad fronts, tweens, the event bus, stores) run each case both
// ways and expect the action dropped, unrun, with nothing freed touched (the sanitizers watch).
#pragma once

#include "engine/core/Engine.h"

namespace testing_support {

enum class OwnerEnd { Destroyed, SceneReplaced };
inline constexpr OwnerEnd kOwnerEnds[] = {OwnerEnd::Destroyed, OwnerEnd::SceneReplaced};

inline const char* OwnerEndName(OwnerEnd how) {
    return how == OwnerEnd::Destroyed ? "the owner is destroyed" : "another scene replaces the owner's";
}

struct DeferredOwner : engine::Component {};

// An owner in the active scene.
inline DeferredOwner& MakeOwner(engine::Engine& e, const char* name = "Owner") {
    return e.CreateObject(name).AddComponent<DeferredOwner>();
}

// Ends `owner` as told and runs the frame that carries out the destroy or the load. Whatever
// must survive the load (the keeper under test) has to be kept across loads by the caller.
inline void EndOwner(engine::Engine& e, engine::Component& owner, OwnerEnd how) {
    if (how == OwnerEnd::Destroyed) {
        engine::Destroy(owner.GetSceneObject());
    } else {
        if (!e.HasScene("Elsewhere")) e.RegisterScene("Elsewhere", 9000, [](engine::Scene&) {});
        e.LoadScene("Elsewhere");
    }
    e.Frame(1.0f / 60.0f);
}

}  // namespace testing_support
