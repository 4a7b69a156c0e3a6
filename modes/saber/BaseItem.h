// BaseItem.h — the common base of hand-held items: fire start and end, a click state and a shake
// reaction, each doing nothing until an item overrides it.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace propbox {

enum class ClickState : int32_t { None = 0, Click = 1, Hold = 2 };

class BaseItem : public engine::Component {
public:
    virtual void StartFire() {}
    virtual void EndFire() {}
    virtual void SetClickState(ClickState) {}
    virtual void EventShakeItem() {}
};

}  // namespace propbox
