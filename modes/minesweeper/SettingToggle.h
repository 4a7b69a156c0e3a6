// SettingToggle.h — a two-picture switch: the "on" object shows while on, the "off" one while off.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class SettingToggle : public engine::Component {
public:
    engine::Handle<engine::SceneObject> onButton, offButton;   // authored
    void ChangeImage(bool isOn) {
        if (onButton) onButton->SetActive(isOn);
        if (offButton) offButton->SetActive(!isOn);
    }
};

}  // namespace propbox
