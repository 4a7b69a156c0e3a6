/*
 * Sizes an element to its sprite's pixel dimensions, doing nothing without a sprite or rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = GetSceneObject().GetRectTransform())
        rt->SetSize({float(sprite->pixelWidth), float(sprite->pixelHeight)});
}

}  // namespace engine
