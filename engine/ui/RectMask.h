// RectMask.h — clips the drawing and the pointer hits of an element's descendants to the
// element's rectangle (scroll viewports, shine bands). Masks nest by intersection.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
