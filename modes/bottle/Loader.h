// Loader.h — a play button that opens the scene at build index 2 (the time bomb's), without an
// app-open ad on the way back.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace propbox {

class Loader : public engine::Component {
    PROPBOX_TYPE_NAME(Loader)
public:
    static constexpr int kSceneIndex = 2;
    engine::Handle<engine::Button> btnPlay;

    void Start() override;
    void OnBtnPlayClick();
};

}  // namespace propbox
