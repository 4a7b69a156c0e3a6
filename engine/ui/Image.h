// Image.h — a UI picture: sprite, tint, aspect, and filling by an amount (horizontal,
// vertical or radial) for meters and timers.
#pragma once

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float cornerRadius = 0;      // rounded rectangle when there is no sprite
    void SetNativeSize();
};

}  // namespace engine
