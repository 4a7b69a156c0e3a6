// RotateByDrag.h — turns its object about one axis by horizontal drags, and keeps it spinning
// after the release, slowing by `rotationDamping` degrees per frame each second until it stops.
#pragma once

#include <cstdint>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace propbox {

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

class RotateByDrag : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    PROPBOX_TYPE_NAME(RotateByDrag)
public:
    Axis axis = Axis::Y;
    float rotationSpeed = 0.5f;      // degrees per pixel of drag
    float rotationDamping = 60;      // degrees per frame lost per second
    float _rotationVelocity = 0;     // degrees per frame
    bool _dragged = false;
    engine::Vector3 rotationAxis{0, 1, 0};

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update() override;
    // While dragged or still turning from a flick.
    double NextFrameNeeded() const override {
        return _dragged || !engine::Mathf::Approximately(_rotationVelocity, 0) ? 0 : kNoFrameNeeded;
    }

private:
    void Turn();
};

}  // namespace propbox
