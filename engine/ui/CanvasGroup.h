// CanvasGroup.h — alpha and touch reception shared by a UI element and its descendants.
// Effective alpha multiplies down the tree; a group that does not receive touches blocks its
// whole subtree from the pointer.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;     // receives touches
    bool ignoreParentGroups = false;
};

}  // namespace engine
