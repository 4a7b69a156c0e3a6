// CanvasGroup.h — alpha and touch reception shared by a UI element and its descendants.
// Effective alpha multiplies down the tree; a group that does not receive touches lets the
// pointer pass through its whole subtree; a group with ignoreParentGroups starts afresh.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;     // receives touches
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `t` and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const Transform& t);
    // Folds the enabled groups of one object into `inherited` (the state of its parent).
    static State Apply(const SceneObject& object, State inherited);
};

}  // namespace engine
