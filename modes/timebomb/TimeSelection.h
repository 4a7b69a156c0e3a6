// TimeSelection.h — a row of grenade buttons, each arming its bomb with a fixed time; the row
// hands itself to its buttons when it is made and shows or hides them together.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class ActiveGrenade;

class TimeSelection : public engine::Component {
    PROPBOX_TYPE_NAME(TimeSelection)
public:
    std::vector<engine::Handle<ActiveGrenade>> activeGrenades;   // authored

    void Awake() override;
    void OnShoworHideAll(bool show);
};

}  // namespace propbox
