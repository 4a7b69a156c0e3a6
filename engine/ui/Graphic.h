// Graphic.h — base of drawn UI elements (images, text): a tint colour and whether the element
// catches the pointer. Controls tint their target graphic through stateColor, which the
// renderer multiplies into color, so authored colours and colour tweens stay untouched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    Color stateColor{1, 1, 1, 1};   // set by Selectable transitions; drawn as color × stateColor
    Color DrawColor() const { return color * stateColor; }
};

}  // namespace engine
