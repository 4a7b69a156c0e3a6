// LayoutElement.h — overrides the sizes an element reports to layout groups and fitters.
// Negative values leave the element's own sizes (from its text, image or layout group).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;   // layout groups leave this element where it is
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;   // share of the space beyond the preferred sizes
};

}  // namespace engine
