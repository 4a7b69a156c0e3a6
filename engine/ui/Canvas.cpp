#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"

namespace engine {

void Canvas::Awake() {
    if (auto* rt = GetSceneObject().GetRectTransform()) {
        rt->SetRootSize({kReferenceWidth, kReferenceHeight});
        rt->SetPivot({0, 0});
        rt->SetLocalPosition({0, 0, 0});
    }
}

float Canvas::ScaleFactor() const {
    const Engine& e = GetSceneObject().GetEngine();
    return float(e.ScreenWidth()) / kReferenceWidth;
}

}  // namespace engine
