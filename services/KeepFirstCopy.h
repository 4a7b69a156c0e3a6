// KeepFirstCopy.h — the services live for the whole run: the first copy of each is recorded and
// kept across scene loads, and a copy that a later scene brings along removes itself.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

// True when `self` is (now) the recorded copy; false when it was a later one and is going away.
template <class T>
bool KeepFirstCopy(T& self, engine::Handle<T>& instance) {
    if (instance && instance.Get() != &self) {
        engine::Destroy(self.GetSceneObject());
        return false;
    }
    instance = &self;
    self.GetSceneObject().GetEngine().KeepAcrossLoads(self.GetSceneObject());
    return true;
}

}  // namespace propbox
