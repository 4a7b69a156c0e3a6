// Graphic.h — base of drawn UI elements (images, text): a tint colour and whether the element
// catches the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine
