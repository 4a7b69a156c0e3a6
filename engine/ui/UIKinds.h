// UIKinds.h — what a component is to the UI layer, found once per concrete type and cached,
// so the per-frame walks (raycasts, layout, tints) need no dynamic_cast per component.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine::uikind {

enum : uint32_t {
    Graphic = 1u << 0,
    CanvasGroup = 1u << 1,
    RectMask = 1u << 2,
    LayoutGroup = 1u << 3,
    ContentSizeFitter = 1u << 4,
    LayoutElement = 1u << 5,
    Text = 1u << 6,
    Image = 1u << 7,
    Canvas = 1u << 8,
};

uint32_t Of(const Component& c);

// The first enabled, live component of `o` of a kind, cast to T (T must be that kind's class).
template <class T>
T* Find(const SceneObject& o, uint32_t kind);

}  // namespace engine::uikind

#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace engine::uikind {

// `t` as a rect transform, or nullptr (the engine makes no subclasses of RectTransform).
inline RectTransform* AsRect(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRect(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

template <class T>
T* Find(const SceneObject& o, uint32_t kind) {
    for (auto& c : o.Components()) {
        Component* comp = c.get();
        if ((Of(*comp) & kind) && comp->Enabled() && !comp->IsDestroying()) return static_cast<T*>(comp);
    }
    return nullptr;
}

}  // namespace engine::uikind
