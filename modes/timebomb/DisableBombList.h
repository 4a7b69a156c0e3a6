// DisableBombList.h — brings the bomb list view back when a bomb's back control hides the
// bomb (DeactiveBombScene).
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class DisableBombList : public engine::Component {
    PROPBOX_TYPE_NAME(DisableBombList)
public:
    engine::Handle<engine::SceneObject> bombListView;   // authored

    void DisableBomb();
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeactiveBombScene(std::any) { DisableBomb(); }
    bool listening_ = false;
};

}  // namespace propbox
