/*
 * Implements scene objects and the component calls that go through their owner. An object owns its
 * components, and changes to active or enabled state are passed to the engine only when the value
 * really changes. Routine calls are forwarded to the engine's scheduler with the component as
 * host.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go in reverse order of creation; the transform, first created, goes last.
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    engine_->OnActiveChanged(*this);
}

RectTransform* SceneObject::GetRectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

void SceneObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before the engine is told, and the reference is taken before the move
    // empties c.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->OnComponentAttached(ref);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (Transform* t : transform_->Children()) {
        SceneObject& o = t->GetSceneObject();
        if (o.Name() == name) return &o;
        // A child's whole subtree is searched before its next sibling, so a deep match there wins
        // over a later direct child.
        if (SceneObject* found = o.FindChild(name)) return found;
    }
    return nullptr;
}

Component::~Component() = default;

double Component::NextFrameNeeded() const {
    // Bits 1 and 4 ask for a frame at once; bit 2 does so only while scaled time runs.
    if (ownFrameHooks_ & 5) return 0;
    if ((ownFrameHooks_ & 2) && owner_ && owner_->GetEngine().GetTime().timeScale > 0) return 0;
    return kNoFrameNeeded;
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->GetEngine().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->GetEngine().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { owner_->GetEngine().Routines().Stop(handle); }
void Component::StopAllRoutines() {
    // The count, kept by the scheduler, spares a walk through its whole list.
    if (routineCount_ > 0) owner_->GetEngine().Routines().StopAllOf(*this);
}

}  // namespace engine
