/*
 * Folds group settings from the topmost ancestor down to an object, so two nested groups of alpha
 * 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIKinds.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const SceneObject& object, State inherited) {
    State s = inherited;
    for (auto& c : object.Components()) {
        if (!(uikind::Of(*c) & uikind::CanvasGroup)) continue;
        auto* g = static_cast<const CanvasGroup*>(c.get());
        if (!g->Enabled() || g->IsDestroying()) continue;
        // The reset also drops groups folded earlier from this same object, so component order
        // matters here.
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const Transform& t) {
    State inherited = t.Parent() ? StateOf(*t.Parent()) : State{};
    return Apply(t.GetSceneObject(), inherited);
}

}  // namespace engine
