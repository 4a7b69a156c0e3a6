// ContentSizeFitter.h — sizes its own element to the element's minimum or preferred size
// (that of its layout group, its text or its image), axis by axis, keeping the anchors.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
